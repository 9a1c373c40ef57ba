// SPDX-License-Identifier: GPL-3.0-or-later
// New puzzles through the window: the menu by mouse and by keys, a number
// entered, the line of fewest moves, and a generation cancelled.
#include "window_fixture.h"

#include "levels/builtin.h"
#include "levels/generator.h"
#include "levels/level_shelf.h"
#include "levels/parser.h"
#include "levels/puzzle_number_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace stellhof::test {
namespace {

// The case a new puzzle's name stands for, made again apart from the window.
TCase MadeAgain(const std::string& name)
{
    const auto dash = name.find("-Nr.");
    const int group = PuzzleGroupByName(name.substr(0, dash));
    const std::uint64_t number = std::stoull(name.substr(dash + 4));
    TCaseList cases = ParseLevelText(MakePuzzle(group, number)->LevelText);
    return std::move(cases.Items.front());
}

// The vehicles as the board holds them.
std::string Vehicles(const TCase& c)
{
    std::string text;
    for (int k = 1; k <= c.VehicleCount; ++k) {
        const Tvehicle& v = c.Vehicle(k);
        text += std::to_string(v.Col) + "," + std::to_string(v.Row) + "," + std::to_string(v.Dir) + "," +
                std::to_string(v.Size) + "," + std::to_string(v.Color) + ";";
    }
    return text;
}

// Shortcuts reach the window that is active.
bool Activated(TFparken& w)
{
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

bool IsNew(const TFparken& w, std::string_view group)
{
    return w.Game().Board().CaseName.starts_with(std::string(group) + "-Nr.");
}

TPuzzleNumberDialog* OpenDialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TPuzzleNumberDialog*>(top); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The pointer moved onto a menu's entry as a hand moves it, in steps from
// the menu's top left corner.
void PointTo(QMenu* menu, QAction* action)
{
    const QPoint to = menu->actionGeometry(action).center();
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(menu, QPoint(2, 2) + (to - QPoint(2, 2)) * step / 10);
        QTest::qWait(10);
    }
}

void ClickAction(QWidget* owner, QAction* action)
{
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
        r = bar->actionGeometry(action);
    else
        r = static_cast<QMenu*>(owner)->actionGeometry(action);
    QTest::mouseClick(owner, Qt::LeftButton, {}, r.center());
}

// Waits on the test's thread without taking the window's events: what the
// generation's thread sends stays queued. False where done never came.
template <typename Done> bool WithoutEvents(Done done)
{
    for (int i = 0; i < 20000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// The built-in case of that name as a new puzzle's generator would give it.
MadePuzzle BuiltIn(const TFparken& w, const std::string& name)
{
    for (std::size_t i = 0; i < w.Shelf().size(); ++i)
        if (w.Shelf()[i].CaseName == name) {
            MadePuzzle made;
            made.Layout = TLevelShelf::LayoutOf(w.Shelf()[i]);
            for (const std::string& line : CaseLinesOf(BuiltinLevelText(), name))
                made.LevelText += line + '\n';
            return made;
        }
    return {};
}

// A generator whose time the test controls: Experte climbs, reporting,
// until it is stopped; Anfänger and Schüler come at once, after one report
// (11 and 17 moves), as the real generator makes them; where Repeat is set,
// every number but Fresh gives Repeat renamed.
struct Generator {
    std::atomic<int> Stopped{0};
    std::atomic<int> Made{0};
    std::optional<MadePuzzle> Repeat;
    std::uint64_t Fresh = 0;

    std::vector<std::uint64_t> Asked() const
    {
        const std::lock_guard lock(Mutex);
        return Numbers;
    }

    TPuzzleMaker::MakeFunction Function()
    {
        return [this](int group, std::uint64_t number, std::stop_token stop, const TPuzzleMaker::Progress& progress) {
            {
                const std::lock_guard lock(Mutex);
                Numbers.push_back(number);
            }
            if (group == 4) {
                for (int best = 1; !stop.stop_requested(); best = best % 30 + 1) {
                    progress({best, best});
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                ++Stopped;
                return std::optional<MadePuzzle>{};
            }
            if (Repeat && number != Fresh) {
                MadePuzzle made = *Repeat;
                const std::string name = NewPuzzleName(group, number);
                made.LevelText = "Case," + name + made.LevelText.substr(made.LevelText.find('\n'));
                return std::optional<MadePuzzle>(made);
            }
            progress({1, group == 0 ? 11 : 17});
            std::optional<MadePuzzle> made = MakePuzzle(group, number);
            ++Made;
            return made;
        };
    }

private:
    mutable std::mutex Mutex;
    std::vector<std::uint64_t> Numbers;
};

} // namespace

class NewPuzzleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

    void builtInPuzzlesShowTheirFewestMoves()
    {
        Game game;
        TFparken& w = game.Window;
        // docs/levels.md: "Anfänger-1 moves=4", "Meister-1 moves=22".
        QCOMPARE(w.L7->text(), QString("Kürzeste Lösung: 4 Züge"));
        QVERIFY(w.L7->isVisible());
        // Below the board, whole, in the window.
        QVERIFY(w.L7->geometry().top() >= w.PB1->geometry().bottom());
        QVERIFY(w.Canvas->rect().contains(w.L7->geometry()));
        w.LoadCase(29);
        QCOMPARE(w.L7->text(), QString("Kürzeste Lösung: 22 Züge"));
        // Solved: the comparison replaces the line.
        w.LoadCase(1);
        QTest::mouseClick(w.d3, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().Solved && !game.Messages.Texts.empty(), 20000);
        const int made = w.Game().CarMoves();
        QCOMPARE(w.L7->text(), made == 4 ? QString("Gelöst mit 4 Zügen, so wenigen wie möglich")
                                         : QString("Gelöst mit %1 Zügen, die kürzeste Lösung braucht 4").arg(made));
        QCOMPARE(game.Messages.Texts.back(), QString("Die Aufgabe wurde gelöst!"));
    }

    void aNewPuzzleByMouse()
    {
        Game game;
        TFparken& w = game.Window;
        ClickAction(w.menuBar(), w.PuzzleMenu->menuAction());
        QTRY_VERIFY(w.PuzzleMenu->isVisible());
        // The submenu opens as the pointer comes to rest on its entry (Qt
        // 6.8's menus open it so, and take no click from a pointer that has
        // not moved since the menu opened).
        PointTo(w.PuzzleMenu, w.NewPuzzleMenu->menuAction());
        if (!QTest::qWaitFor([&] { return w.NewPuzzleMenu->isVisible(); }, 2000))
            ClickAction(w.PuzzleMenu, w.NewPuzzleMenu->menuAction());
        QTRY_VERIFY(w.NewPuzzleMenu->isVisible());
        PointTo(w.NewPuzzleMenu, w.NewPuzzleActions[1]);
        ClickAction(w.NewPuzzleMenu, w.NewPuzzleActions[1]);
        QTRY_VERIFY_WITH_TIMEOUT(IsNew(w, "Schüler"), 20000);
        const TCase& board = w.Game().Board();
        QCOMPARE(Vehicles(board), Vehicles(MadeAgain(board.CaseName)));
        // Listed in its group after the built-in ones, and chosen there.
        QCOMPARE(w.C1->currentText(), QString("Schüler"));
        QCOMPARE(w.LB1->currentItem()->text(), QString::fromStdString(board.CaseName));
        QCOMPARE(w.CaseNo, 49);
        const int fewest = *w.Game().Fewest();
        QVERIFY(fewest >= 8 && fewest <= 18);
        QCOMPARE(w.L7->text(), QString("Kürzeste Lösung: %1 Züge").arg(fewest));
    }

    void aNewPuzzleByKeysAndNoneTwice()
    {
        Game game;
        TFparken& w = game.Window;
        QVERIFY(Activated(w));
        w.LB1->setFocus();
        // The menu walked by keys: Alt+A opens it on "Neue Aufgabe".
        QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(w.PuzzleMenu->isVisible());
        QTest::keyClick(w.PuzzleMenu, Qt::Key_Right);
        QTRY_VERIFY(w.NewPuzzleMenu->isVisible());
        QTest::keyClick(w.NewPuzzleMenu, Qt::Key_Return); // "Anfänger"
        QTRY_VERIFY_WITH_TIMEOUT(IsNew(w, "Anfänger"), 20000);
        std::set<std::string> names{w.Game().Board().CaseName};
        std::set<std::string> boards{Vehicles(w.Game().Board())};
        // The shortcut shown in the menu, twice more: three puzzles, none twice.
        QCOMPARE(w.NewPuzzleActions[0]->shortcut(), QKeySequence(Qt::AltModifier | Qt::Key_1));
        QVERIFY(Activated(w));
        for (int i = 0; i < 2; ++i) {
            const std::string before = w.Game().Board().CaseName;
            QSignalSpy triggered(w.NewPuzzleActions[0], &QAction::triggered);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
            QCOMPARE(triggered.count(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName != before, 20000);
            names.insert(w.Game().Board().CaseName);
            boards.insert(Vehicles(w.Game().Board()));
        }
        QCOMPARE(names.size(), 3u);
        QCOMPARE(boards.size(), 3u);
        QCOMPARE(w.LB1->count(), 8 + 3);
        QVERIFY(w.PB1->hasFocus()); // the keyboard is on the new board
        // The next puzzle from a new one: a new puzzle of its group, not the
        // level text's first case.
        {
            const std::string before = w.Game().Board().CaseName;
            QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName != before, 20000);
            QVERIFY(IsNew(w, "Anfänger"));
            QVERIFY(names.insert(w.Game().Board().CaseName).second);
            QCOMPARE(w.LB1->count(), 8 + 4);
        }
        // From a level of the level text, its next case; this puzzle from
        // its start; both from the menu's shortcuts.
        w.LoadCase(1);
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.CaseNo, 2);
        w.LoadCase(1);
        QTest::keyClick(w.PB1, Qt::Key_Space);
        QTest::keyClick(w.PB1, Qt::Key_Left);
        QCOMPARE(w.Game().Steps(), 1);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.CaseNo, 1);
        QCOMPARE(w.Game().Steps(), 0);
    }

    void aNumberEnteredMakesTheSameBoard()
    {
        Game game;
        TFparken& w = game.Window;
        Generator generator; // the real one, counted
        w.SetPuzzleMaking(generator.Function());
        for (int round = 0; round < 2; ++round) {
            w.LoadCase(1);
            QVERIFY(Activated(w));
            QTimer::singleShot(0, [] {
                TPuzzleNumberDialog* dialog = nullptr;
                QTRY_VERIFY((dialog = OpenDialog()) != nullptr);
                // The group first, Tab to its number, which typing replaces.
                QTRY_COMPARE(QApplication::focusWidget(), dialog->GroupBox());
                QTest::keyClick(dialog->GroupBox(), Qt::Key_Down); // Schüler, from Anfänger
                QTest::keyClick(dialog->GroupBox(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), dialog->NumberBox());
                QTest::keyClicks(dialog->NumberBox(), "6");
                QTest::keyClick(dialog->NumberBox(), Qt::Key_Return);
            });
            QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Schüler-Nr.6", 20000);
            QCOMPARE(Vehicles(w.Game().Board()), Vehicles(MadeAgain("Schüler-Nr.6")));
            // The second time it is played where the first listed it, not made again.
            QCOMPARE(w.Shelf().size(), 49u);
            QCOMPARE(w.CaseNo, 49);
            QCOMPARE(generator.Asked(), std::vector<std::uint64_t>{6});
        }
    }

    void aLevelChosenCancelsTheGeneration()
    {
        Game game;
        TFparken& w = game.Window;
        const std::string before = Vehicles(w.Game().Board());
        // Experte number 3 climbs for more than a minute.
        w.StartNewPuzzle(4, 3, true);
        QTRY_VERIFY(w.ProgressWindow()->isVisible());
        QVERIFY(w.ProgressWindow()->labelText().contains("Experte"));
        QCOMPARE(Vehicles(w.Game().Board()), before);
        // The progress's own cancel.
        QTest::mouseClick(w.ProgressWindow()->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(!w.ProgressWindow()->isVisible());
        QVERIFY(!w.Maker().Running());
        QTRY_VERIFY(!w.Maker().Busy()); // its thread has ended too
        QTest::qWait(ProgressWait);
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-1"));
        // A level chosen in the list.
        w.StartNewPuzzle(4, 3, true);
        QTRY_VERIFY(w.ProgressWindow()->isVisible());
        const QRect second = w.LB1->visualItemRect(w.LB1->item(1));
        QTest::mouseClick(w.LB1->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-2"));
        QTRY_VERIFY(!w.ProgressWindow()->isVisible());
        QTRY_VERIFY(!w.Maker().Busy());
        QTest::qWait(ProgressWait);
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-2"));
        QCOMPARE(w.Shelf().size(), 48u);
    }

    // "Abbrechen", a level chosen and a new request each stop the
    // generation's thread, not only its progress: a generator that climbs
    // until it is told to stop ends.
    void eachStopEndsTheGenerationsThread_data()
    {
        QTest::addColumn<int>("stop");
        QTest::newRow("Abbrechen") << int(Stopper::Cancel);
        QTest::newRow("a level chosen") << int(Stopper::LevelChosen);
        QTest::newRow("a new request") << int(Stopper::NewRequest);
        QTest::newRow("Esc") << int(Stopper::Escape);
    }
    void eachStopEndsTheGenerationsThread()
    {
        QFETCH(int, stop);
        Game game;
        TFparken& w = game.Window;
        Generator generator;
        w.SetPuzzleMaking(generator.Function());
        w.StartNewPuzzle(4, 3, true); // climbs until stopped
        QTRY_VERIFY(w.ProgressWindow()->isVisible());
        QVERIFY(w.Maker().Busy());
        QCOMPARE(generator.Stopped.load(), 0);
        Stop(w, Stopper(stop));
        QTRY_COMPARE(generator.Stopped.load(), 1); // the generator saw its stop
        const std::string expected = Stopper(stop) == Stopper::LevelChosen  ? "Anfänger-2"
                                     : Stopper(stop) == Stopper::NewRequest ? "Schüler-Nr.6"
                                                                            : "Anfänger-1";
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == expected, 20000);
        QTRY_VERIFY(!w.Maker().Busy());
        QVERIFY(!w.Maker().Running());
        QVERIFY(!w.ProgressWindow()->isVisible());
        QVERIFY(w.isVisible()); // the game goes on
    }

    // A result and progress that the thread has sent but the window has
    // not yet taken are dropped by the stop: the window's events are held
    // while the puzzle is made, then the stop comes, then they run.
    void whatWasSentBeforeTheStopIsDropped_data()
    {
        QTest::addColumn<int>("stop");
        QTest::newRow("Abbrechen") << int(Stopper::Cancel);
        QTest::newRow("a level chosen") << int(Stopper::LevelChosen);
        QTest::newRow("a new request") << int(Stopper::NewRequest);
    }
    void whatWasSentBeforeTheStopIsDropped()
    {
        QFETCH(int, stop);
        Game game;
        TFparken& w = game.Window;
        Generator generator;
        w.SetPuzzleMaking(generator.Function());
        std::vector<std::string> made;
        std::vector<int> reported;
        QObject::connect(&w.Maker(), &TPuzzleMaker::made, &w,
                         [&](const MadePuzzle& puzzle, std::uint64_t) { made.push_back(puzzle.LevelText); });
        QObject::connect(&w.Maker(), &TPuzzleMaker::progressed, &w,
                         [&](const GeneratorProgress& progress) { reported.push_back(progress.BestMoves); });
        // Anfänger number 4 is made at once, reporting 11 moves on the way;
        // nothing of it reaches the window until after the stop.
        w.StartNewPuzzle(0, 4, true);
        QVERIFY(WithoutEvents([&] { return !w.Maker().Busy(); }));
        QCOMPARE(generator.Made.load(), 1);
        const auto kind = Stopper(stop);
        if (kind == Stopper::Cancel)
            w.ProgressWindow()->findChild<QPushButton*>()->click(); // as "Abbrechen" does, shown or not
        else
            Stop(w, kind);
        QTest::qWait(ProgressWait);
        if (kind == Stopper::NewRequest) {
            // Schüler number 6 reports 17 moves and comes; Anfänger's never.
            QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Schüler-Nr.6", 20000);
            QCOMPARE(made.size(), 1u);
            QVERIFY(made.front().find("Schüler-Nr.6") != std::string::npos);
            QCOMPARE(reported, std::vector<int>{17});
            QCOMPARE(w.Shelf().size(), 49u);
            QVERIFY(!w.ProgressWindow()->labelText().contains("11"));
        } else {
            QVERIFY(made.empty());
            QVERIFY(reported.empty());
            QCOMPARE(w.Shelf().size(), 48u);
            QCOMPARE(w.Game().Board().CaseName,
                     std::string(kind == Stopper::LevelChosen ? "Anfänger-2" : "Anfänger-1"));
        }
        QCOMPARE(w.Shelf().CaseOfNumber(0, 4), 0);
        QVERIFY(!w.ProgressWindow()->isVisible());
    }

    // A puzzle of the run or a built-in one is passed over in the same
    // request: the next number's comes, and where none comes within the
    // bound the player is told so.
    void aKnownLayoutGoesOnToTheNextNumber()
    {
        Game game;
        TFparken& w = game.Window;
        // Every number gives Anfänger-1, a built-in layout, in other
        // colours; but 13, which gives a puzzle of its own.
        Generator generator;
        generator.Repeat = BuiltIn(w, "Anfänger-1");
        generator.Fresh = 13;
        w.SetPuzzleMaking(generator.Function(), 5);
        w.StartNewPuzzle(0, 10, false);
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Anfänger-Nr.13", 20000);
        QCOMPARE(generator.Asked(), (std::vector<std::uint64_t>{10, 11, 12, 13}));
        QCOMPARE(w.Shelf().size(), 49u);
        QCOMPARE(w.Shelf().NumberOf(49), 13u);
        QVERIFY(game.Messages.Texts.empty());
        // From 12 on: 13 is listed now and passed over as a number made.
        w.StartNewPuzzle(0, 12, false);
        QTRY_COMPARE_WITH_TIMEOUT(game.Messages.Texts.size(), std::size_t(1), 20000);
        QCOMPARE(game.Messages.Texts.back(), QString("Keine neue Aufgabe Anfänger gefunden: 5 Nummern nacheinander "
                                                     "ergaben nur Aufgaben, die es schon gibt."));
        QCOMPARE(generator.Asked(), (std::vector<std::uint64_t>{10, 11, 12, 13, 12, 14, 15, 16, 17}));
        QVERIFY(!w.Maker().Running());
        QTRY_VERIFY(!w.Maker().Busy());
        QVERIFY(!w.ProgressWindow()->isVisible());
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-Nr.13"));
        QCOMPARE(w.Shelf().size(), 49u);
        // A number asked for is its own puzzle, built-in layout or not.
        w.StartNewPuzzle(0, 20, true);
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Anfänger-Nr.20", 20000);
        QCOMPARE(generator.Asked().back(), 20u);
    }

    void aWaitBeyondTheBoundIsTold()
    {
        Game game;
        TFparken& w = game.Window;
        Generator generator; // Experte climbs until stopped
        w.SetPuzzleMaking(generator.Function(), TPuzzleMaker::MostTries, std::chrono::milliseconds(2 * ProgressWait));
        w.StartNewPuzzle(4, 3, false);
        QTRY_COMPARE_WITH_TIMEOUT(game.Messages.Texts.size(), std::size_t(1), 20000);
        QCOMPARE(game.Messages.Texts.back(),
                 QString("Keine neue Aufgabe Experte gefunden: die Suche dauerte zu lange."));
        QTRY_COMPARE(generator.Stopped.load(), 1);
        QTRY_VERIFY(!w.Maker().Busy());
        QVERIFY(!w.ProgressWindow()->isVisible());
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-1"));
        QCOMPARE(w.Shelf().size(), 48u);
    }

    // The progress window shows only while a generation runs: not by a
    // timer of its own once the window is made.
    void theProgressWindowWaitsForAGeneration()
    {
        Game game;
        TFparken& w = game.Window;
        QTest::qWait(w.ProgressWindow()->minimumDuration() + ProgressWait);
        QVERIFY(!w.ProgressWindow()->isVisible());
        w.StartNewPuzzle(0, 4, true);
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Anfänger-Nr.4", 20000);
        QTest::qWait(w.ProgressWindow()->minimumDuration() + ProgressWait);
        QVERIFY(!w.ProgressWindow()->isVisible());
    }

    // A new request replaces the running one: only its puzzle comes.
    void aNewRequestReplacesTheRunningOne()
    {
        Game game;
        TFparken& w = game.Window;
        w.StartNewPuzzle(4, 3, true); // Experte number 3: more than a minute
        QTRY_VERIFY(w.ProgressWindow()->isVisible());
        w.StartNewPuzzle(0, 4, true);
        QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == "Anfänger-Nr.4", 20000);
        QVERIFY(!w.ProgressWindow()->isVisible());
        QTest::qWait(ProgressWait);
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-Nr.4"));
        QCOMPARE(w.Shelf().size(), 49u);
    }

    // Esc in the progress stops the search, as its "Abbrechen" does, and
    // the game goes on; Esc on the board still ends it.
    void escapeInTheProgressStopsTheSearch()
    {
        Game game;
        TFparken& w = game.Window;
        const std::string before = Vehicles(w.Game().Board());
        w.StartNewPuzzle(4, 3, true);
        QTRY_VERIFY(w.ProgressWindow()->isVisible());
        QWidget* key = w.ProgressWindow()->focusWidget() ? w.ProgressWindow()->focusWidget() : w.ProgressWindow();
        QTest::keyClick(key, Qt::Key_Escape);
        QTRY_VERIFY(!w.ProgressWindow()->isVisible());
        QTest::qWait(ProgressWait);
        QVERIFY(w.isVisible());
        QCOMPARE(Vehicles(w.Game().Board()), before);
        QCOMPARE(w.Shelf().size(), 48u);
        // The window has the keys again, on the board.
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QTRY_COMPARE(QApplication::focusWidget(), w.PB1);
        QTest::keyClick(w.PB1, Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
    }

    // The list keeps at most 99 cases: past them the oldest new puzzle
    // gives its place, and its entry goes.
    void theListKeepsNinetyNineCases()
    {
        Game game;
        TFparken& w = game.Window;
        std::vector<std::string> names;
        for (std::uint64_t number = 1; number <= 52; ++number) {
            w.StartNewPuzzle(0, number, true);
            const std::string name = "Anfänger-Nr." + std::to_string(number);
            QTRY_VERIFY_WITH_TIMEOUT(w.Game().Board().CaseName == name, 20000);
            names.push_back(name);
        }
        QCOMPARE(w.Shelf().size(), 99u);
        QCOMPARE(w.CaseNo, 49); // the first new one's place
        QCOMPARE(w.C1->currentText(), QString("Anfänger"));
        QCOMPARE(w.LB1->count(), 8 + 51);
        QVERIFY(w.LB1->findItems(QString::fromStdString(names.front()), Qt::MatchExactly).isEmpty());
        QCOMPARE(w.LB1->findItems(QString::fromStdString(names.back()), Qt::MatchExactly).size(), 1);
        QCOMPARE(w.LB1->currentItem()->text(), QString::fromStdString(names.back()));
    }

    // A level text of 99 cases leaves no place in the list: the commands
    // for new puzzles are off, the others on.
    void aFullLevelTextLeavesNoPlace()
    {
        std::vector<std::string> lines;
        for (int n = 1; n <= 99; ++n)
            for (const std::string& line : {"Case,Voll-" + std::to_string(n), std::string("1,3,r,2,red,r")})
                lines.push_back(line);
        Game game(lines);
        TFparken& w = game.Window;
        QCOMPARE(w.Shelf().size(), 99u);
        QVERIFY(!w.NewPuzzleMenu->isEnabled());
        QVERIFY(!w.PuzzleByNumberAction->isEnabled());
        QVERIFY(w.NextPuzzleAction->isEnabled());
        w.StartNewPuzzle(0, 1, true);
        QTest::qWait(ProgressWait);
        QCOMPARE(w.Game().Board().CaseName, std::string("Voll-1"));
    }

private:
    enum class Stopper { Cancel, LevelChosen, NewRequest, Escape };
    static void Stop(TFparken& w, Stopper stop)
    {
        switch (stop) {
        case Stopper::Cancel: QTest::mouseClick(w.ProgressWindow()->findChild<QPushButton*>(), Qt::LeftButton); break;
        case Stopper::LevelChosen:
            w.LB1->setCurrentRow(1); // as the keys choose it
            break;
        case Stopper::NewRequest: w.StartNewPuzzle(1, 6, true); break;
        case Stopper::Escape: QTest::keyClick(w.ProgressWindow(), Qt::Key_Escape); break;
        }
    }

    // Long enough for a generation that went on to have come back.
    static constexpr int ProgressWait = 3 * TFparken::ProgressDelayMs;
};

} // namespace stellhof::test

QTEST_MAIN(stellhof::test::NewPuzzleTest)
#include "new_puzzle_test.moc"
