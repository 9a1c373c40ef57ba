// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>

#include <random>

using namespace stellhof;
using namespace stellhof::screen;
using stellhof::test::Lines;
using stellhof::test::Texts;

namespace {

QString Why(const QString& where, const QStringList& bad) { return where + ": " + bad.mid(0, 6).join("; "); }

// The screen shows what the widget holds: the same pixels as its own
// rendering, where the widget's state was checked against the model.
bool ScreenShowsWidget(const QImage& shot, QWidget* w)
{
    return Region(shot, w) == w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The counters line of a window whose central widget starts at origin.
QRect CountersArea(QPoint origin) { return {origin + QPoint(204, 40), QSize(921 - 204, 70)}; }

int EnvInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// The game as its own process (the sanitized build under the asan preset).
struct GameProcess {
    GameProcess()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ASAN_OPTIONS", "log_path=" + Logs.filePath("sanitizer"));
        env.insert("UBSAN_OPTIONS", "print_stacktrace=1:log_path=" + Logs.filePath("sanitizer"));
        env.insert("LSAN_OPTIONS", QString("print_suppressions=0:suppressions=") + STELLHOF_LSAN_SUPPRESSIONS);
        Game.setProcessEnvironment(env);
        Game.setProcessChannelMode(QProcess::ForwardedChannels);
        Game.start(STELLHOF_GAME, {});
    }
    ~GameProcess()
    {
        if (Game.state() != QProcess::NotRunning) {
            Game.kill();
            Game.waitForFinished();
        }
    }

    // The game's main window on the screen: its outer rectangle.
    QRect FindWindow()
    {
        for (int tries = 0; tries < 200; ++tries) {
            QProcess search;
            search.start("xdotool",
                         {"search", "--onlyvisible", "--name", "^Stellhof$", "getwindowgeometry", "--shell"});
            search.waitForFinished();
            const QString out = QString::fromLatin1(search.readAllStandardOutput());
            QRect r;
            for (const QString& line : out.split('\n')) {
                const QStringList kv = line.split('=');
                if (kv.size() != 2)
                    continue;
                if (kv[0] == "X")
                    r.moveLeft(kv[1].toInt());
                if (kv[0] == "Y")
                    r.moveTop(kv[1].toInt());
                if (kv[0] == "WIDTH")
                    r.setWidth(kv[1].toInt());
                if (kv[0] == "HEIGHT")
                    r.setHeight(kv[1].toInt());
            }
            if (r.width() > 900)
                return r;
            QTest::qWait(50);
        }
        return {};
    }

    // What the sanitizers reported, file by file; empty when nothing.
    QString SanitizerLogs() const
    {
        QString reports;
        for (const QString& name : QDir(Logs.path()).entryList({"sanitizer*"}, QDir::Files)) {
            QFile log(Logs.filePath(name));
            reports += name + ":\n";
            reports += log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : log.errorString() + '\n';
        }
        return reports;
    }

    QTemporaryDir Logs;
    QProcess Game;
};

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        PrepareApplication();
        QVERIFY2(QGuiApplication::platformName() == "xcb", "the screen tests need a real X display");
    }

    // Every level, chosen as a player would, then again backwards.
    void everyLevelLooksRightOnScreen()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        std::vector<LevelPlace> places = LevelPlaces(w);
        QCOMPARE(places.size(), w.Shelf().size());
        std::vector<LevelPlace> way = places;
        way.insert(way.end(), places.rbegin(), places.rend());
        for (const LevelPlace& place : way) {
            game.ChooseLevel(place);
            QTRY_COMPARE(w.CaseNo, place.Number);
            const QStringList bad = BoardMismatches(w, Shot());
            QVERIFY2(bad.isEmpty(), qPrintable(Why(QString::fromStdString(w.Game().Board().CaseName), bad)));
        }
    }

    // The label and the open frame outlive repaints and being covered.
    void exitLabelSurvivesCoveringAndRepaints()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        const std::vector<LevelPlace> places = LevelPlaces(w);
        game.ChooseLevel(places[2]); // goal in row 1
        game.ChooseLevel(places[5]); // exit at the top
        QTRY_COMPARE(w.CaseNo, 6);
        w.update();
        w.centralWidget()->repaint();
        QStringList bad = BoardMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after repaint", bad)));

        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        cover.setGeometry(w.frameGeometry());
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(50);
        cover.hide();
        QTest::qWait(100);
        bad = BoardMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after being covered", bad)));
    }

    void dragMovesThePictureCellByCellAndUndoRestoresIt()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        const QImage before = Region(Shot(), w.PB1);
        // Truck C of "Anfänger-1" lies in row 6, columns 3 to 5; it moves left.
        x::Press(game.CellOnScreen(4, 6));
        QPoint pointer = game.CellOnScreen(4, 6);
        for (int col : {2, 1}) {
            pointer -= QPoint(w.Game().Board().Geometry.Pitch, 0);
            x::MoveTo(pointer);
            QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, col);
            const QStringList bad = BoardMismatches(w, Shot());
            QVERIFY2(bad.isEmpty(), qPrintable(Why(QString("truck at column %1").arg(col), bad)));
        }
        x::Release();
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1", "CL1"}));
        QCOMPARE(w.L5->text(), QString::fromStdString(CountersLine(w.Game().CarMoves(), w.Game().Steps())));
        QCOMPARE(w.L5->text(), QString("  Autos: 1  Bewegungen: 2  "));
        const QImage shot = Shot();
        CountersReader counters;
        QString shown;
        QVERIFY(counters.Read(shot, CountersArea(w.centralWidget()->mapToGlobal(QPoint(0, 0))), shown));
        QCOMPARE(shown, QString("%1 %2").arg(w.Game().CarMoves()).arg(w.Game().Steps()));
        QVERIFY(ScreenShowsWidget(shot, w.L5));
        QVERIFY(ScreenShowsWidget(shot, w.LB2));

        x::Click(w.d1);
        QTRY_VERIFY(w.Game().Moves().empty());
        QTRY_COMPARE(Region(Shot(), w.PB1), before);
        QVERIFY(ScreenShowsWidget(Shot(), w.L5));
        QCOMPARE(w.L5->text(), QString("  Autos: 0  Bewegungen: 0  "));
    }

    void hintShowsTheMoveAndPutsThePictureBack()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        const QImage before = Region(Shot(), w.PB1);
        QStringList shown;
        bool movedSeen = false;
        w.SetPauseFunction([&](int ms) {
            // What the player sees during each pause of the demonstration.
            const QImage shot = Shot();
            const QStringList bad = BoardMismatches(w, shot);
            if (!bad.isEmpty())
                shown << Why(QString("pause of %1 ms").arg(ms), bad);
            if (ms == 500)
                movedSeen = w.Game().Board().Vehicle(3).Col == 1 && Region(shot, w.PB1) != before;
            QThread::msleep(static_cast<unsigned long>(ms));
        });
        x::Click(w.d2);
        QTRY_VERIFY_WITH_TIMEOUT(w.d2->isEnabled(), 10000);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join("\n")));
        QVERIFY(movedSeen);
        QCOMPARE(Region(Shot(), w.PB1), before);
        QVERIFY(w.Game().Moves().empty());
    }

    void playbackEndsWithTheMessageAtTheGoal()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        std::vector<qint64> ticks;
        QElapsedTimer clock;
        clock.start();
        connect(w.Timer1, &QTimer::timeout, this, [&] { ticks.push_back(clock.nsecsElapsed()); });
        qint64 clicked = -1; // the playback's timer starts after this
        connect(w.d3, &QPushButton::clicked, this, [&] { clicked = clock.nsecsElapsed(); });
        QStringList atMessage;
        bool boxShown = false;
        MessageWatcher watcher([&](const QImage& shot) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            atMessage = BoardMismatches(w, shot, box ? box->frameGeometry() : QRect());
            if (!w.Game().Board().Solved)
                atMessage << "the board is not solved";
            // The box stands on the screen: its OK button is drawn there.
            boxShown = box && ScreenShowsWidget(shot, box->button(QMessageBox::Ok));
        });
        x::Click(w.d3);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.Texts.size(), std::size_t{1}, 15000);
        QCOMPARE(watcher.Texts.front(), QString("Die Aufgabe wurde gelöst!"));
        QVERIFY2(atMessage.isEmpty(), qPrintable(Why("at the message", atMessage)));
        QVERIFY(boxShown);
        QTRY_VERIFY(w.d3->isEnabled());

        QCOMPARE(Texts(w.LB2), Lines(FormatMoves(w.Game().Moves())));
        QCOMPARE(w.LB2->count(), 4);
        const QImage shot = Shot();
        QVERIFY(ScreenShowsWidget(shot, w.LB2));
        QVERIFY(ScreenShowsWidget(shot, w.L5));
        QCOMPARE(w.L5->text(), QString("  Autos: 4  Bewegungen: 8  "));

        // One step every 250 ms: tick k comes no earlier than k intervals
        // after the click that started the playback (a tick may come late,
        // never early).
        QCOMPARE(ticks.size(), std::size_t{8});
        QString times;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            times += QString(" %1").arg(double(ticks[k] - clicked) / 1e6, 0, 'f', 1);
        for (std::size_t k = 0; k < ticks.size(); ++k)
            QVERIFY2(ticks[k] - clicked >= qint64(k + 1) * 250'000'000 - 1'000'000,
                     qPrintable("ticks after the click, ms:" + times));
    }

    void tabWalksTheControlsInOrder()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.C1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        // d1 is off right after loading, so Tab passes it; the board comes
        // after the level list.
        const std::vector<QWidget*> order{w.LB1, w.PB1, w.LB2, w.Me1, w.d2, w.d3, w.C1};
        for (QWidget* next : order) {
            x::Key("Tab");
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        x::Key("shift+Tab");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d3));
        QCOMPARE(w.Me1->toPlainText().count('\t'), 0);
    }

    // After a hint or a playback the button has the focus again, and an
    // arrow key changes no level.
    void focusComesBackToTheButton()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        MessageWatcher watcher;
        x::Click(w.d2);
        QTRY_VERIFY_WITH_TIMEOUT(w.d2->isEnabled(), 10000);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d2));
        x::Key("Down");
        x::Key("Up");
        QCOMPARE(w.CaseNo, 1);
        QCOMPARE(w.C1->currentIndex(), 0);

        x::Click(w.d3);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.Texts.size(), std::size_t{1}, 15000);
        QTRY_VERIFY(w.d3->isEnabled());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.d3));
        QVERIFY(game.Activate());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d3));
        x::Key("Down");
        QCOMPARE(w.CaseNo, 1);
        QVERIFY(w.Game().Board().Solved);

        // The wheel over C1 turns nothing unless C1 has the focus.
        x::Click(w.LB2);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.LB2));
        const int group = w.C1->currentIndex();
        x::Wheel(w.C1->mapToGlobal(w.C1->rect().center()), true);
        QCOMPARE(w.C1->currentIndex(), group);
        QCOMPARE(w.CaseNo, 1);
    }

    // Thousands of random real X events on the game, which must come out of
    // it alive, answering, with honest counters and a clean sanitizer log.
    void stormOfRealInput()
    {
        GameProcess game;
        const QRect win = game.FindWindow();
        QVERIFY2(win.isValid(), "the game's window did not appear");
        const QPoint origin = win.topLeft() + QPoint(0, win.height() - 676); // below the menu bar
        const QRect board(origin + QPoint(204 + (win.width() - 204 - 480) / 2, 120), QSize(480, 480));
        const QPoint panelCorner = origin + QPoint(100, 660);
        x::Click(panelCorner);

        CountersReader counters;
        QString shown;
        QVERIFY(counters.Read(Shot(), CountersArea(origin), shown));
        QCOMPARE(shown, QString("0 0"));

        const int seed = EnvInt("STELLHOF_STORM_SEED", 4711);
        const int events = EnvInt("STELLHOF_STORM_EVENTS", 2000);
        std::mt19937 random(static_cast<unsigned>(seed));
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const QStringList keys{"Tab", "shift+Tab", "space", "Return", "Up", "Down", "Left", "Right"};
        // The window below its menu bar, which holds "Ende".
        const QRect field(origin + QPoint(0, 2), QSize(win.width(), 674));
        auto anywhere = [&] { return field.topLeft() + QPoint(pick(field.width()), pick(field.height())); };
        auto onBoard = [&] { return board.topLeft() + QPoint(pick(480), pick(480)); };
        // The buttons "Zug zurücknehmen", "Zug vorschlagen", "Aufgabe lösen!".
        const std::vector<QPoint> buttons{origin + QPoint(100, 244), origin + QPoint(100, 276),
                                          origin + QPoint(100, 316)};
        QPoint pointer = board.center();
        auto move = [&](const QPoint& p) {
            pointer = p;
            return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())};
        };
        QStringList batch;
        QStringList seen; // the counters line read after each batch
        for (int e = 0; e < events; ++e) {
            const int what = pick(100);
            if (what < 45)
                batch << move(board.contains(pointer) ? pointer + QPoint(pick(241) - 120, pick(241) - 120) : onBoard());
            else if (what < 60)
                batch << move(onBoard()) << "mousedown"
                      << "1";
            else if (what < 75)
                batch << "mouseup"
                      << "1";
            else if (what < 83)
                batch << move(anywhere()) << "click"
                      << "1";
            else if (what < 90)
                batch << move(buttons[static_cast<std::size_t>(pick(3))]) << "click"
                      << "1";
            else
                batch << "key" << keys[pick(keys.size())];
            if (batch.size() > 60 || e == events - 1) {
                x::Run(batch);
                batch.clear();
                QTest::qWait(10);
                // A message box over the window hides nothing of the line.
                QVERIFY(counters.Read(Shot(), CountersArea(origin), shown));
                QVERIFY2(!shown.contains('-'),
                         qPrintable(QString("seed %1, event %2: counters %3").arg(seed).arg(e).arg(shown)));
                seen << shown;
            }
        }
        x::Run({"mouseup", "1"});
        QTest::qWait(2000); // the game works off what is queued

        // The counters line never shows a negative number.
        QVERIFY(counters.Read(Shot(), CountersArea(origin), shown));
        seen.removeDuplicates();
        qInfo() << "storm of" << events << "events, seed" << seed << "- counters lines seen:" << seen.join(", ");
        QVERIFY2(!shown.contains('-'), qPrintable(QString("seed %1: counters %2").arg(seed).arg(shown)));

        // It still answers: choosing another level changes the board. A
        // message box may still be open; Return closes it.
        bool answered = false;
        for (int tries = 0; tries < 30 && !answered; ++tries) {
            QTest::qWait(500);
            const QImage before = Shot().copy(board);
            x::Click(origin + QPoint(40, 104 + 7 + 14 * (tries % 2 + 1)));
            QTest::qWait(400);
            answered = Shot().copy(board) != before;
            if (!answered)
                x::Key("Return");
        }
        QVERIFY2(answered, qPrintable(QString("seed %1: the game no longer answers").arg(seed)));
        QVERIFY(counters.Read(Shot(), CountersArea(origin), shown));
        QVERIFY2(!shown.contains('-'), qPrintable(QString("seed %1: counters %2").arg(seed).arg(shown)));

        // Esc closes any box left and then the game. Without a window
        // manager the keyboard goes where the last closed box left it; a
        // click on the panel gives it back to the game.
        for (int tries = 0; tries < 20 && game.Game.state() != QProcess::NotRunning; ++tries) {
            x::Click(panelCorner);
            x::Key("Escape");
            game.Game.waitForFinished(500);
        }
        QCOMPARE(game.Game.state(), QProcess::NotRunning);
        QCOMPARE(game.Game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.Game.exitCode(), 0);
        const QString reports = game.SanitizerLogs();
        QVERIFY2(reports.isEmpty(), qPrintable(reports));
    }

    void groupBoxLooksLikeThePanel()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        // The closed face is flat BoardBack between its text and its arrow.
        const QImage face = Region(Shot(), w.C1);
        for (const QPoint& p : {QPoint(110, 4), QPoint(110, 17), QPoint(130, 11)})
            QCOMPARE(face.pixelColor(p), Back);

        x::Click(w.C1);
        QAbstractItemView* view = w.C1->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex first = view->model()->index(0, 0);
        const QModelIndex second = view->model()->index(1, 0);
        QCOMPARE(view->visualRect(second).top() - view->visualRect(first).top(), 14);
        // On the screen: the highlight moves down by 14 pixels a row.
        const QPoint probe = view->viewport()->mapToGlobal(view->visualRect(first).topRight() - QPoint(5, 3));
        const QColor highlight = Shot().pixelColor(probe + QPoint(0, 3 + 7));
        auto highlightTop = [&] {
            const QImage shot = Shot();
            for (int y = 0; y < 60; ++y)
                if (shot.pixelColor(probe + QPoint(0, y)) == highlight)
                    return y;
            return -1;
        };
        const int top = highlightTop();
        x::MoveTo(view->viewport()->mapToGlobal(view->visualRect(second).center()));
        QCOMPARE(highlightTop() - top, 14);
        // Esc closes the drop-down list, not the game; the next one does.
        x::Key("Escape");
        QTRY_VERIFY(!view->isVisible());
        QTest::qWait(100);
        QVERIFY(w.isVisible());
        QCOMPARE(w.C1->currentIndex(), 0);
        x::Key("Escape");
        QTRY_VERIFY(!w.isVisible());
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"
