// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "common/board_texts.h"
#include "common/drag_level.h"
#include "common/play_invariants.h"

#include "levelkit.h"
#include "solver/compaction.h"
#include "view/zoom.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <random>

using namespace stellhof;
using namespace stellhof::test;

namespace {

// Plays puzzles through the window with simulated mouse and key events and checks that the model,
// the counters label, the move list, the buttons and the painted board agree afterwards. Tests
// build their own Game, most from a short level given as text, so no state passes from one to the
// next. Drag, or DragMove for a move text, turns a wish into a press, pointer moves and a release;
// the model is then read through w.Game(). Pauses and message texts are recorded by the fixture,
// which lets a test check the steps of an undo or hint. The last test mixes all this at random and
// checks the same rules after each event.
std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

// Moves vehicle k by a move text, as a player would with one quick drag.
void DragMove(TFparken& w, const std::string& move)
{
    // A move text is vehicle letter, direction and cell count. With a pitch of 80, "AR3" gives
    // vehicle 1 and length 240, hence the offset (240, 0); "BU1" gives vehicle 2 and (0, -80). The
    // whole way is one pointer event, so a multi-cell move also tests that the model splits it
    // into steps.
    const Move m = Move::Parse(move);
    const int length = m.Cells() * w.Game().Board().Geometry.Pitch;
    const Cell step = StepOf(m.Dir());
    Drag(w, m.Vehicle(), {QPoint(step.Col * length, step.Row * length)});
}

// The label's expected text, cars first and steps second. The two are independent: a vehicle moved
// out and back in two drags gives (2, 0).
QString Counters(int cars, int steps) { return QString::fromStdString(CountersLine(cars, steps)); }

// A variable that is set but holds no number gives 0, not the fallback, since Qt returns 0 for
// text it can't convert. An event count of 0 would make the random test pass without doing
// anything.
int EnvInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

} // namespace

class PlayTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test, so the application is prepared before any
    // window exists.
    void initTestCase() { PrepareApplication(); }

    void dragFollowsThePointerPastTheThreshold()
    {
        Game game(DragLevel);
        TFparken& w = game.Window;
        Press(w, QPoint(30, 190));
        QCOMPARE(w.Game().HeldVehicle(), 1);
        // The pointer is put on the car's centre, and the drag acts from there.
        QCOMPARE(QCursor::pos(), w.PB1->mapToGlobal(w.PB1->FromBoard(83, 203)));
        MoveTo(w, QPoint(157, 203));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        // 3 pixels on: within the threshold, though its cell is the next.
        MoveTo(w, QPoint(160, 203));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        // 6 pixels from where the drag last acted (157, not 160).
        MoveTo(w, QPoint(163, 203));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 2);
        QCOMPARE(w.Game().Moves(), (MoveList{"AR1"}));
        QCOMPARE(w.Game().Steps(), 1);
        Release(w, QPoint(163, 203));
        QCOMPARE(w.L5->text(), Counters(1, 1));
        QVERIFY(GridMatchesVehicles(w.Game().Board()));
        // The step is drawn: the car's old first cell is empty again.
        QCOMPARE(game.Seen(40, 203), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(game.Seen(85 + 20, 203), QColor(255, 0, 0)); // its new first cell, left of its arrow
    }

    void dragsThatLeaveNothingStanding()
    {
        Game game(DragLevel);
        TFparken& w = game.Window;
        Drag(w, 3, {});
        QCOMPARE(w.L5->text(), Counters(0, 0));
        // A press without a step counts nothing, yet it leaves the undo button on. So an enabled
        // button does not prove that there is a history.
        QVERIFY(w.d1->isEnabled());

        // Out two cells and back within one drag: each step back removes the step it reverses, and
        // a drag that ends with nothing left counts no car either.
        Drag(w, 3, {{80, 0}, {160, 0}, {80, 0}, {0, 0}});
        QVERIFY(w.Game().Moves().empty());
        QCOMPARE(w.L5->text(), Counters(0, 0));

        Drag(w, 3, {{80, 0}});
        Drag(w, 3, {{-80, 0}});
        QVERIFY(w.Game().Moves().empty());
        // The same way back, but in two drags. The steps cancel to 0, while each drag was counted
        // when it was released, which leaves 2 cars.
        QCOMPARE(w.L5->text(), Counters(2, 0));
        QVERIFY(GridMatchesVehicles(w.Game().Board()));
    }

    // Buttons and presses that arrive while a vehicle is still held end that
    // drag as its release would; the counters stay true to the history.
    void actionsWhileAVehicleIsHeld()
    {
        const struct {
            const char* Name;
            std::function<void(TFparken&)> Action;
            MoveList Moves;
            int Cars, Steps;
        } rows[] = {
            {"second press", [](TFparken& w) { Press(w, Centre(w, 1)); }, {"AR1"}, 1, 1},
            {"undo", [](TFparken& w) { QTest::mouseClick(w.d1, Qt::LeftButton); }, {}, 0, 0},
            {"hint", [](TFparken& w) { QTest::mouseClick(w.d2, Qt::LeftButton); }, {"AR1"}, 1, 1},
            {"second press, then undo",
             [](TFparken& w) {
                 Press(w, Centre(w, 1));
                 QTest::mouseClick(w.d1, Qt::LeftButton);
             },
             {},
             0,
             0},
        };
        for (const auto& row : rows) {
            Game game(DragLevel);
            TFparken& w = game.Window;
            const QPoint a = Centre(w, 1);
            Press(w, a);
            MoveTo(w, a + QPoint(80, 0));
            row.Action(w);
            Release(w, Centre(w, 1));
            QVERIFY2(w.Game().Moves() == row.Moves, row.Name);
            QVERIFY2(w.L5->text() == Counters(row.Cars, row.Steps),
                     qPrintable(QString(row.Name) + ": " + w.L5->text()));
            QVERIFY2(GridMatchesVehicles(w.Game().Board()), row.Name);
        }
        // A press without a step, a second press, then undo: nothing to count.
        Game game(DragLevel);
        TFparken& w = game.Window;
        Press(w, Centre(w, 3));
        Press(w, Centre(w, 3));
        QTest::mouseClick(w.d1, Qt::LeftButton);
        Release(w, Centre(w, 3));
        QCOMPARE(w.L5->text(), Counters(0, 0));
    }

    void levelChangeEndsTheDrag()
    {
        Game game(Lines({"Case,Many", "1,3,r,2,red,r", "1,1,r,2,blue", "3,1,r,2,blue", "1,5,r,3,green", "Case,Few",
                         "1,3,r,2,red,r"}));
        TFparken& w = game.Window;
        Press(w, Centre(w, 4));
        w.LoadCase(2);
        MoveTo(w, Centre(w, 1) + QPoint(160, 0));
        Release(w, Centre(w, 1) + QPoint(160, 0));
        QVERIFY(w.Game().Moves().empty());
        QVERIFY(GridMatchesVehicles(w.Game().Board()));
        QCOMPARE(w.L5->text(), Counters(0, 0));
    }

    void blockedWaysStayShutForTheDrag()
    {
        Game game(DragLevel);
        TFparken& w = game.Window;
        // A (columns 1-2) runs into B at column 4.
        Drag(w, 1, {{80, 0}, {160, 0}, {240, 0}, {320, 0}});
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 2);
        QCOMPARE(w.Game().Moves(), (MoveList{"AR1"}));

        const QPoint start = Centre(w, 1);
        Press(w, start);
        MoveTo(w, start + QPoint(80, 0));
        MoveTo(w, start + QPoint(0, 0)); // back where it is: nothing
        MoveTo(w, start + QPoint(90, 0));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 2);
        MoveTo(w, start + QPoint(-80, 0));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        MoveTo(w, start); // the step back opened the way on

        QCOMPARE(w.Game().Board().Vehicle(1).Col, 2);
        Release(w, start);

        // Beyond the board: refused, and it stays refused in this drag, even
        // for a nearer free cell, until a step back has succeeded.
        Press(w, Centre(w, 4)); // D, rows 5-6
        const QPoint d = Centre(w, 4);
        MoveTo(w, d + QPoint(0, 80));
        MoveTo(w, d + QPoint(0, -80));
        QCOMPARE(w.Game().Board().Vehicle(4).Row, 4);
        MoveTo(w, d + QPoint(0, 80));
        MoveTo(w, d);
        QCOMPARE(w.Game().Board().Vehicle(4).Row, 4); // still refused
        Release(w, d);
        Drag(w, 4, {{0, 80}}); // the release opened it again
        QCOMPARE(w.Game().Board().Vehicle(4).Row, 5);
        QVERIFY(GridMatchesVehicles(w.Game().Board()));
    }

    void fastPointerMoves()
    {
        Game game(DragLevel);
        TFparken& w = game.Window;
        // Two cells in one event: two entries, two drawn steps.
        Drag(w, 3, {{160, 0}});
        QCOMPARE(w.Game().Moves(), (MoveList{"CR1", "CR1"}));
        QCOMPARE(w.Game().Steps(), 2);
        QCOMPARE(game.Seen(40, 363), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(game.Seen(120, 363), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(game.Seen(200, 363), QColor(0, 128, 0));
        QCOMPARE(game.Seen(163, 363), QColor(Qt::white));

        // A jump over B to free cells behind it is refused: no vehicle
        // passes through another.
        const Grid before = w.Game().Board().Grid;
        Drag(w, 1, {{320, 0}});
        QCOMPARE(w.Game().Board().Grid, before);
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        QCOMPARE(w.Game().Moves().size(), 2u);
        QVERIFY(GridMatchesVehicles(w.Game().Board()));
    }

    void vehiclesLeaveAtTheExitOnRelease()
    {
        Game game(Lines({"Case,Leave", "1,3,r,2,red,r", "3,3,r,2,blue", "Case,Stay", "1,3,r,2,red,r", "3,3,l,2,blue"}));
        TFparken& w = game.Window;
        Drag(w, 2, {{80, 0}, {160, 0}});
        // Blue ends in columns 5-6 of row 3, the goal. It leaves the board there, and its cells
        // must be empty so that red can use them.
        QVERIFY(!w.Game().Board().Vehicle(2).OnBoard);
        QCOMPARE(w.Game().Board().Grid.At(5, 3), 0);
        QCOMPARE(w.Game().Board().Grid.At(6, 3), 0);
        QVERIFY(GridMatchesVehicles(w.Game().Board()));

        // Taking back its steps brings it back, one cell at a time.
        w.d1->click();
        QVERIFY(w.Game().Board().Vehicle(2).OnBoard);
        QCOMPARE(w.Game().Board().Vehicle(2).Col, 3);
        // One pause of 400 ms for each cell taken back, so two steps give two pauses.
        QCOMPARE(game.Pauses, (std::vector<int>{400, 400}));
        QVERIFY(GridMatchesVehicles(w.Game().Board()));

        w.LoadCase(2);
        Drag(w, 2, {{160, 0}});
        // The same place on the goal, but this blue is given with l instead of r. Reaching the
        // cells is not enough; the vehicle's direction decides whether it leaves.
        QVERIFY(w.Game().Board().Vehicle(2).OnBoard);
        QCOMPARE(w.Game().Board().Vehicle(2).Col, 5);
    }

    // The board's keys reach the rules only while the board has the focus,
    // which a click never gives it; Esc still ends the game from there.
    void keysOnTheBoard()
    {
        Game game(Lines({"Case,Keys", "1,3,r,2,red,r", "3,3,r,2,blue"}));
        TFparken& w = game.Window;
        w.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.C1->setFocus();
        QTest::mouseClick(w.PB1, Qt::LeftButton, {}, game.CellCentre(6, 6));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        // Taken before the board gets the focus, so that the comparison after it shows the ring
        // and nothing else.
        const QImage unmarked = game.Board();
        w.PB1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(game.Board() != unmarked); // the ring round the red car
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QCOMPARE(w.Game().KeyVehicle(), 2);
        QTest::keyClick(w.PB1, Qt::Key_Space);
        QVERIFY(w.Game().KeyHolds());
        // Space held down: its repeats put nothing down.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        // QTest::keyClick sends no auto-repeat, so the event is built by hand with that flag set.
        // Without the check for it, holding Space would pick up and put down in turn.
        QApplication::sendEvent(w.PB1, &repeat);
        QVERIFY(w.Game().KeyHolds());
        QTest::keyClick(w.PB1, Qt::Key_Down); // across the axis
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QTest::keyClick(w.PB1, Qt::Key_Return);
        QVERIFY(!w.Game().Board().Vehicle(2).OnBoard);
        // Down was ignored because blue lies across; the two steps right took it from column 3 to
        // the goal, and Return put it down, so it left.
        QCOMPARE(w.Game().Moves(), (MoveList{"BR1", "BR1"}));
        QCOMPARE(w.L5->text(), Counters(1, 2));
        // The vehicle that had the keyboard is gone, so the selection has to pass to one still on
        // the board.
        QCOMPARE(w.Game().KeyVehicle(), 1);
        QTest::keyClick(w.PB1, Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
    }

    // "Zug zurücknehmen" pressed with the keys until nothing is left to take
    // back: the button goes off and the focus goes on to "Zug vorschlagen",
    // not nowhere.
    void theLastUndoHandsTheFocusOn()
    {
        Game game(DragLevel);
        TFparken& w = game.Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Drag(w, 1, {{80, 0}});
        Drag(w, 3, {{80, 0}});
        w.d1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.d1, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d1));
        QTest::keyClick(w.d1, Qt::Key_Space);
        QVERIFY(w.Game().Moves().empty());
        QVERIFY(!w.d1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d2));
    }

    // The board as a screen reader reads it: each vehicle an item whose
    // index is its place in the list, selected while it has the keyboard
    // and pressed only while it is held.
    void theBoardsItemsForAScreenReader()
    {
        Game game(Lines({"Case,Items", "1,3,r,2,red,r", "3,3,r,2,blue", "6,4,d,3,yellow"}));
        TFparken& w = game.Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PB1->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.PB1);
        QVERIFY(board);
        QCOMPARE(board->childCount(), 3);
        for (int i = 0; i < board->childCount(); ++i)
            QCOMPARE(board->indexOfChild(board->child(i)), i);
        // One character per item, pressed first and selected after the space: "-P- -S-" means that
        // the second of three vehicles is both held and selected.
        const auto states = [&] {
            QString pressed;
            QString selected;
            for (int i = 0; i < board->childCount(); ++i) {
                pressed += board->child(i)->state().pressed ? 'P' : '-';
                selected += board->child(i)->state().selected ? 'S' : '-';
            }
            return pressed + ' ' + selected;
        };
        QCOMPARE(states(), QString("--- S--"));
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QCOMPARE(states(), QString("--- -S-"));
        QTest::keyClick(w.PB1, Qt::Key_Space);
        QCOMPARE(states(), QString("-P- -S-"));
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QTest::keyClick(w.PB1, Qt::Key_Right);
        QTest::keyClick(w.PB1, Qt::Key_Space); // the blue car drives out
        QCOMPARE(board->childCount(), 2);
        QCOMPARE(states(), QString("-- S-"));
        // Yellow is vehicle 3 of the level but now the second item. Indexes follow the vehicles
        // still on the board, not their numbers, so they must be counted anew after one has left.
        QCOMPARE(board->indexOfChild(board->child(1)), 1);
        QCOMPARE(board->child(1)->text(QAccessible::Name), QString("gelber Lastwagen, Spalte 6, Zeilen 4 bis 6"));
    }

    void completionDuringTheDrag()
    {
        Game game(Lines({"Case,Win", "2,3,r,2,red,r", "1,1,r,2,blue"}));
        TFparken& w = game.Window;
        Drag(w, 1, {{80, 0}, {160, 0}, {240, 0}});
        // Red needs three cells from column 2 to column 5, so the message comes during the third
        // move event, before the button is released.
        QCOMPARE(game.Messages.Texts, (std::vector<QString>{"Die Aufgabe wurde gelöst!"}));
        QCOMPARE(game.Messages.Titles.front(), QString("Stellhof"));
        QVERIFY(w.Game().Board().Solved);
        QVERIFY(!(w.Game().HeldVehicle() != 0));
        // Finishing merges the three AR1 steps into one entry, which is why the list shows a
        // single row.
        QCOMPARE(w.Game().Moves(), (MoveList{"AR3"}));
        QCOMPARE(w.LB2->count(), 1);
        QCOMPARE(w.LB2->item(0)->text(), QString("Auto  1\t rechts 3"));
        QCOMPARE(w.L5->text(), Counters(1, 3)); // the release afterwards counts nothing
    }

    void undoTakesBackTheLastVehicle()
    {
        Game game(Lines({"Case,Undo", "1,3,r,2,red,r", "5,2,d,2,blue"}));
        TFparken& w = game.Window;
        Drag(w, 1, {{160, 0}});
        Drag(w, 2, {{0, -80}});
        QCOMPARE(w.Game().Moves(), (MoveList{"AR1", "AR1", "BU1"}));
        QCOMPARE(w.L5->text(), Counters(2, 3));

        w.d1->click();
        QCOMPARE(w.Game().Moves(), (MoveList{"AR1", "AR1"}));
        QCOMPARE(w.Game().Board().Vehicle(2).Row, 2);
        QCOMPARE(w.L5->text(), Counters(1, 2));
        QCOMPARE(game.Pauses, (std::vector<int>{400}));
        QVERIFY(w.d1->isEnabled());

        w.d1->click();
        QVERIFY(w.Game().Moves().empty());
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        QCOMPARE(w.L5->text(), Counters(0, 0));
        // The second undo took back AR1 twice and added two pauses to the one from before.
        QCOMPARE(game.Pauses, (std::vector<int>{400, 400, 400}));
        QVERIFY(!w.d1->isEnabled());
        QVERIFY(GridMatchesVehicles(w.Game().Board()));

        // An empty history changes nothing.
        const Grid before = w.Game().Board().Grid;
        // Called directly because the button is disabled now, and click() does nothing on a
        // disabled button.
        w.UndoBtnClick();
        QCOMPARE(w.Game().Board().Grid, before);
        QCOMPARE(w.L5->text(), Counters(0, 0));

        // Both steps of one drag go back together, cell by cell.
        Drag(w, 1, {{160, 0}});
        game.Pauses.clear();
        w.d1->click();
        QCOMPARE(game.Pauses, (std::vector<int>{400, 400}));
        QCOMPARE(w.Game().Board().Vehicle(1).Col, 1);
        QCOMPARE(w.Game().Steps(), 0);
    }

    void hintShowsTheFirstMoveAndTakesItBack()
    {
        Game game;
        TFparken& w = game.Window;
        const Grid start = w.Game().Board().Grid;
        std::vector<int> columns;
        // This replaces the fixture's own recorder, so the lambda has to fill game.Pauses itself.
        w.SetPauseFunction([&](int ms) {
            game.Pauses.push_back(ms);
            columns.push_back(w.Game().Board().Vehicle(3).Col);
        });
        w.d2->click();
        QCOMPARE(game.Pauses, (std::vector<int>{400, 400, 500, 400, 400}));
        // The move is CL2 from column 3. The column is read at each pause, after the step: 2 and 1
        // on the way out, 1 again during the 500 ms at the end, then 2 and 3 on the way back.
        QCOMPARE(columns, (std::vector<int>{2, 1, 1, 2, 3}));
        QVERIFY(w.Game().Moves().empty());
        QCOMPARE(w.Game().Board().Grid, start);
        QCOMPARE(w.L5->text(), Counters(0, 0));
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled() && !w.d1->isEnabled());
    }

    void solvingPlaysTheSolutionBack()
    {
        Game game;
        TFparken& w = game.Window;
        w.d3->click();
        // The whole solution is in the history at once, before the first step is played. Its cells
        // add up to 2 + 1 + 2 + 3 = 8, the step count expected at the end.
        QCOMPARE(w.Game().Moves(), (MoveList{"CL2", "DR1", "BD2", "AR3"}));
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 250);
        QVERIFY(!w.d1->isEnabled() && !w.d2->isEnabled() && !w.d3->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(game.Messages.Texts.size(), std::size_t{1}, 10000);
        QCOMPARE(game.Messages.Texts.front(), QString("Die Aufgabe wurde gelöst!"));
        QCOMPARE(w.L5->text(), Counters(4, 8));
        QCOMPARE(w.LB2->count(), 4);
        // Playback steps are timed by Timer1, not by the pause function, so only one pause is
        // recorded for the whole run.
        QCOMPARE(game.Pauses, (std::vector<int>{500}));
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled());
    }

    void unsolvablePositionSaysFehler()
    {
        // The two grays fill column 4 from row 1 to row 6, so neither can move and red can never
        // pass.
        Game game(Lines({"Case,Walled", "1,3,r,2,red,r", "4,1,d,3,gray", "4,4,d,3,gray"}));
        TFparken& w = game.Window;
        Drag(w, 1, {{80, 0}});
        w.d3->click();
        QCOMPARE(game.Messages.Texts, (std::vector<QString>{"Fehler"}));
        // A failed search must leave the player's own history as it was and give the buttons back.
        QCOMPARE(w.Game().Moves(), (MoveList{"AR1"}));
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.d1->isEnabled() && w.d2->isEnabled() && w.d3->isEnabled());
    }

    void playbackIsNeverDisturbed()
    {
        Game game;
        TFparken& w = game.Window;
        w.d3->click();
        QVERIFY(w.Timer1->isActive());
        QVERIFY(!w.d1->isEnabled() && !w.d2->isEnabled());
        // Mouse input on the board is ignored while it plays.
        Drag(w, 4, {{-80, 0}});
        // The vehicle held here belongs to the playback. The release at the end of the drag above
        // must not let go of it.
        QVERIFY((w.Game().HeldVehicle() != 0));
        // Choosing a level stops it first.
        w.C1->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a choice by the
        // user, so the test sends it itself.
        emit w.C1->activated(1);
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(!(w.Game().HeldVehicle() != 0));
        QCOMPARE(w.CaseNo, 9);
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled() && !w.d1->isEnabled());
        // Longer than two timer intervals of 250 ms, so a playback that was still running would
        // show a step or a message.
        QTest::qWait(600);
        QVERIFY(game.Messages.Texts.empty());
        QVERIFY(w.Game().Moves().empty());
    }

    void searchIsNeverDisturbed()
    {
        Game game;
        TFparken& w = game.Window;
        // Input that arrives while the search pumps messages.
        QTimer::singleShot(0, &w, [&] {
            QVERIFY((w.Game().Mode() == PlayMode::Searching));
            Press(w, Centre(w, 3));
            QVERIFY(!(w.Game().HeldVehicle() != 0));
        });
        w.d2->click();
        QVERIFY(w.Game().Mode() != PlayMode::Searching);

        QTimer::singleShot(0, &w, [&] {
            w.C1->setCurrentIndex(2);
            emit w.C1->activated(2);
        });
        w.d3->click();
        QCOMPARE(w.CaseNo, 19);
        QVERIFY(game.Messages.Texts.empty());
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.Game().Moves().empty());
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled() && !w.d1->isEnabled());

        // A level chosen during a search from a position with a history:
        // the new level has nothing to take back.
        Drag(w, 2, {{0, 80}});
        QVERIFY(w.d1->isEnabled());
        QTimer::singleShot(0, &w, [&] {
            w.C1->setCurrentIndex(0);
            emit w.C1->activated(0);
        });
        w.d3->click();
        QCOMPARE(w.CaseNo, 1);
        QVERIFY(w.Game().Moves().empty());
        QVERIFY(!w.d1->isEnabled());
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled());

        QTimer::singleShot(0, &w, [&] { w.close(); });
        w.d3->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(game.Messages.Texts.empty());
    }

    void everyBuiltInPuzzleSolvedByHand()
    {
        Game game;
        TFparken& w = game.Window;
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(w.Shelf().size()); ++n) {
            w.LoadCase(n);
            const tools::SolveReport report = tools::SolveCase(w.Shelf()[static_cast<std::size_t>(n - 1)]);
            QVERIFY2(report.Found, w.Game().Board().CaseName.c_str());
            for (const std::string& move : report.Moves)
                DragMove(w, move);
            QVERIFY2(w.Game().Board().Solved, w.Game().Board().CaseName.c_str());
            QCOMPARE(game.Messages.Texts.size(), static_cast<std::size_t>(n));
            // The history holds the single steps, merged where they follow
            // each other.
            MoveList steps;
            for (const std::string& text : report.Moves) {
                const Move move = Move::Parse(text);
                for (int i = 0; i < move.Cells(); ++i)
                    steps.push_back(Move::Step(move.Vehicle(), move.Dir()).Text());
            }
            CompactMoves(steps);
            QCOMPARE(w.Game().Moves(), steps);
            QCOMPARE(w.LB2->count(), static_cast<int>(steps.size()));
        }
    }

    // Random real input of every kind; after each event the window must
    // agree with the model. STELLHOF_MONKEY_SEED and STELLHOF_MONKEY_EVENTS
    // replay or lengthen a run.
    void monkey()
    {
        const int events = EnvInt("STELLHOF_MONKEY_EVENTS", 4000);
        const int seed = EnvInt("STELLHOF_MONKEY_SEED", 20261216);
        Game game;
        TFparken& w = game.Window;
        std::mt19937 random(static_cast<unsigned>(seed));
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Up,
                                Qt::Key_Down, Qt::Key_Left,    Qt::Key_Right};
        bool replayable = true; // only drags and undo since the last load
        bool pressed = false;
        int finished = 0;
        QPoint pointer(240, 240);
        // Played at the zoom the screen gives and at others, below 1 and
        // above, each for a stretch of the events: steps must leave what a
        // full repaint shows at every zoom.
        const qreal zooms[] = {0, 0.64, 0.76, 0.864, 1.31, 1.5, 1.81};
        for (int e = 0; e < events; ++e) {
            if (const qreal zoom = zooms[(e / 400) % std::size(zooms)]; e % 400 == 0 && zoom > 0) {
                if (pressed)
                    Release(w, pointer);
                pressed = false;
                game.ResizeClient(ZoomSize(TFparken::ClientDesign, zoom));
            }
            const QString where = QString("seed %1, event %2, zoom %3").arg(seed).arg(e).arg(w.Zoom());
            const bool wasSolved = w.Game().Board().Solved;
            const int what = pick(100);
            if (what < 18) {
                pointer = QPoint(pick(480), pick(480));
                Press(w, pointer);
                pressed = true;
            } else if (what < 43) {
                pointer += QPoint(pick(241) - 120, pick(241) - 120);
                MoveTo(w, pointer);
            } else if (what < 53) {
                Release(w, pointer);
                pressed = false;
            } else if (what < 70) {
                // The solver's next move as one quick drag, so puzzles get
                // finished.
                if (pressed)
                    Release(w, pointer);
                pressed = false;
                if (!w.Timer1->isActive() && !w.Game().Board().Solved) {
                    const tools::SolveReport next = tools::SolveCase(w.Game().Board());
                    if (next.Found && !next.Search.empty())
                        DragMove(w, next.Search.front());
                }
            } else if (what < 73) {
                QTest::mouseClick(w.d1, Qt::LeftButton);
            } else if (what < 74) {
                QTest::mouseClick(w.d2, Qt::LeftButton);
                replayable = false;
            } else if (what < 75) {
                QTest::mouseClick(w.d3, Qt::LeftButton);
                replayable = false;
            } else if (what < 80) {
                QWidget* focus = w.focusWidget() ? w.focusWidget() : &w;
                const Qt::Key key = keys[pick(static_cast<int>(std::size(keys)))];
                if (key == Qt::Key_Space && (focus == w.d2 || focus == w.d3))
                    replayable = false; // a hint or a solution from the keyboard
                QTest::keyClick(focus, key);
            } else if (what < 84) {
                if (w.Timer1->isActive())
                    QTest::qWait(pick(300)); // the timer plays the solution on
            } else if (what < 85 && w.LB1->count() > 0) {
                QListWidgetItem* item = w.LB1->item(pick(w.LB1->count()));
                w.LB1->scrollToItem(item);
                QTest::mouseClick(w.LB1->viewport(), Qt::LeftButton, {}, w.LB1->visualItemRect(item).center());
            } else if (what < 86) {
                QTest::mouseClick(w.C1, Qt::LeftButton);
                QAbstractItemView* view = w.C1->view();
                if (view->isVisible()) {
                    const QModelIndex group = view->model()->index(pick(w.C1->count()), 0);
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(group).center());
                }
            } else {
                pointer = QPoint(pick(600) - 60, pick(600) - 60); // also beside the board
                MoveTo(w, pointer);
            }

            // A fresh case: nothing moved since it was loaded.
            const TCase& start = w.Shelf()[static_cast<std::size_t>(w.CaseNo - 1)];
            if (IsFreshCase(w.Game(), start))
                replayable = true;
            if (w.Game().Board().Solved && !wasSolved) {
                ++finished;
                QVERIFY2(Texts(w.LB2) == Lines(FormatMoves(w.Game().Moves())), qPrintable(where + ": move list"));
            }

            QVERIFY2(GridMatchesVehicles(w.Game().Board()), qPrintable(where));
            QVERIFY2(w.Game().CarMoves() >= 0 && w.Game().Steps() >= 0, qPrintable(where + ": " + w.L5->text()));
            const bool playing = w.Timer1->isActive();
            if (!playing && w.Game().Mode() != PlayMode::Searching && !(pressed && w.Game().HeldVehicle() != 0))
                QVERIFY2(w.L5->text() == Counters(w.Game().CarMoves(), w.Game().Steps()),
                         qPrintable(where + ": " + w.L5->text()));
            if (playing)
                QVERIFY2(!w.d1->isEnabled() && !w.d2->isEnabled() && !w.d3->isEnabled(), qPrintable(where));
            else if (w.Game().Mode() != PlayMode::Searching)
                QVERIFY2(w.d2->isEnabled() && w.d3->isEnabled(), qPrintable(where));

            if (replayable) {
                const std::string mismatch = HistoryMismatch(w.Game(), start);
                QVERIFY2(mismatch.empty(), qPrintable(where + ": " + QString::fromStdString(mismatch)));
                if (!playing && !w.Game().Moves().empty())
                    QVERIFY2(w.d1->isEnabled(), qPrintable(where + ": nothing to take back?"));
            }
            // Now and then: the picture is what a full repaint of the model
            // gives (no stale vehicle pictures).
            if (e % 25 == 0 && !w.Game().Board().Solved && !pressed) {
                w.PB1->repaint(); // a pending full redraw first
                const QImage shown = w.PB1->canvas().copy();
                w.ImagePaint();
                QVERIFY2(w.PB1->canvas() == shown, qPrintable(where + ": picture"));
            }
        }
        qInfo("monkey: seed %d, %d events, %d puzzles finished", seed, events, finished);
    }
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
