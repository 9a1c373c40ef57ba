// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play through TPlay, with a window that records what it is
// asked to show.
#include "common/drag_level.h"
#include "common/keyboard_path.h"
#include "common/play_invariants.h"
#include "common/recording_game.h"
#include "levels/builtin.h"
#include "play/play.h"
#include "play/rules.h"
#include "play/spoken_board.h"
#include "solver/compaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace stellhof;
using namespace stellhof::test;

namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

// One vehicle move in cells, as a drag or the keys make it: vehicle k
// taken, driven cells cells in dir at once, and put down.
void Play(RecordingWindow& w, int k, std::uint8_t dir, int cells)
{
    w.Game.TakeVehicle(k);
    w.Game.DriveVehicle(dir, cells);
    w.Game.PutDownVehicle();
}

// A move text played so.
void PlayText(RecordingWindow& w, const std::string& move)
{
    const Move m = Move::Parse(move);
    Play(w, m.Vehicle(), m.Dir(), m.Cells());
}

// Every tick until the playback ends.
void PlayToTheEnd(RecordingWindow& w)
{
    for (int ticks = 0; w.PlayingBack() && ticks < 1000; ++ticks)
        w.Game.PlaybackTickCame();
}

// Driving answers the cells it moved: all of them or, where any cell of the
// way is taken or off the board, none; on a solved board too, where every
// drive ends in the completion and so ends the drag.
TEST(PlayDrag, DrivingAnswersTheCellsItMoved)
{
    RecordingWindow w(DragLevel);
    ASSERT_TRUE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 2), 0) << "B stands at column 4";
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 1), 0) << "a way found blocked stays shut in the drag";
    EXPECT_EQ(w.Game.DriveVehicle(DirUp, 1), 0) << "across its axis";
    EXPECT_EQ(w.Game.DriveVehicle(DirLeft, 1), 0) << "the board's edge";
    w.Game.PutDownVehicle();
    ASSERT_TRUE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 1), 1);
    w.Game.PutDownVehicle();

    RecordingWindow won(Lines({"Case,Won", "4,3,r,2,red,r", "1,3,r,2,blue", "3,1,d,2,gray"}));
    ASSERT_TRUE(won.Game.TakeVehicle(1));
    EXPECT_EQ(won.Game.DriveVehicle(DirRight, 1), 1);
    ASSERT_TRUE(won.Game.Board().Solved);
    ASSERT_TRUE(won.Game.TakeVehicle(2));
    EXPECT_EQ(won.Game.DriveVehicle(DirRight, 3), 0) << "the red car stands at column 5";
    ASSERT_TRUE(won.Game.TakeVehicle(2));
    EXPECT_EQ(won.Game.DriveVehicle(DirRight, 2), 2);
}

// A drag counts on being put down, as one vehicle move; a step back takes
// the last one out of the history; a drag that leaves no step standing is
// no vehicle move.
TEST(PlayDrag, CountsWhenPutDownAndNothingForADragThatLeftNothing)
{
    RecordingWindow w(DragLevel);
    ASSERT_TRUE(w.Game.TakeVehicle(3));
    EXPECT_EQ(w.Game.Mode(), PlayMode::Dragging);
    EXPECT_TRUE(w.UndoShown); // taking offers undo at once
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 2), 2);
    EXPECT_EQ(w.Game.Steps(), 2);
    EXPECT_EQ(w.StepsDrawn, 2) << "cell by cell";
    EXPECT_EQ(w.Game.Moves(), (MoveList{"CR1", "CR1"}));
    EXPECT_EQ(w.CountersShown, CountersLine(0, 0)) << "counted when put down";
    w.Game.PutDownVehicle();
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.CountersShown, CountersLine(1, 2));
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));

    Play(w, 3, DirLeft, 1);
    EXPECT_EQ(w.Game.Moves(), (MoveList{"CR1"}));
    EXPECT_EQ(w.CountersShown, CountersLine(2, 1));

    RecordingWindow none(DragLevel);
    none.Game.TakeVehicle(1);
    none.Game.PutDownVehicle();
    EXPECT_EQ(none.CountersShown, CountersLine(0, 0));
    none.Game.TakeVehicle(1);
    none.Game.DriveVehicle(DirRight, 1);
    none.Game.DriveVehicle(DirLeft, 1);
    none.Game.PutDownVehicle();
    EXPECT_TRUE(none.Game.Moves().empty());
    EXPECT_EQ(none.CountersShown, CountersLine(0, 0));
}

// A way found blocked stays shut for the drag until a step the other way,
// and only for that drag; a vehicle never jumps over another, however far
// it is driven at once.
TEST(PlayDrag, BlockedWaysOpenWithAStepBackOrANewDrag)
{
    RecordingWindow w(DragLevel);
    ASSERT_TRUE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 3), 0) << "B stands in the way at column 4";
    w.Game.PutDownVehicle();
    Play(w, 1, DirRight, 1); // a new drag
    EXPECT_EQ(w.Game.Board().Vehicle(1).Col, 2);

    ASSERT_TRUE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 2), 0);
    EXPECT_EQ(w.Game.DriveVehicle(DirLeft, 1), 1) << "a step back frees the other way";
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 1), 1);
    EXPECT_EQ(w.Game.Board().Vehicle(1).Col, 2);
    w.Game.PutDownVehicle();
}

// A drag that solves the puzzle ends there, and putting down after it
// counts nothing; the next drag starts afresh.
TEST(PlayDrag, CompletionEndsTheDrag)
{
    RecordingWindow w(Lines({"Case,Win", "2,3,r,2,red,r", "1,1,r,2,blue", "1,3,d,2,gray"}));
    ASSERT_TRUE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.DriveVehicle(DirLeft, 1), 0); // the gray car stands in the way
    EXPECT_EQ(w.Game.DriveVehicle(DirRight, 3), 3);
    EXPECT_TRUE(w.Game.Board().Solved);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.Messages, (std::vector<std::string>{"Die Aufgabe wurde gelöst!"}));
    EXPECT_EQ(w.Game.Moves(), (MoveList{"AR3"}));
    EXPECT_EQ(w.ListShown, w.Game.Moves());
    w.Game.PutDownVehicle(); // counts nothing
    EXPECT_EQ(w.CountersShown, CountersLine(1, 3));

    ASSERT_TRUE(w.Game.TakeVehicle(3));
    EXPECT_EQ(w.Game.DriveVehicle(DirUp, 1), 1) << "up, as the last drag's blocked way was";
    EXPECT_EQ(w.Game.Board().Vehicle(3).Row, 2);
    w.Game.PutDownVehicle();
}

TEST(PlayLeaving, AVehicleReleasedOnTheGoalLeavesAndTheTargetDoesNot)
{
    // B drives along the goal row and is let go on the goal.
    RecordingWindow w(Lines({"Case,Out", "1,3,r,2,red,r", "3,3,r,2,blue"}));
    Play(w, 2, DirRight, 1);
    EXPECT_TRUE(w.Game.Board().Vehicle(2).OnBoard) << "one cell short of the goal";
    Play(w, 2, DirRight, 1);
    EXPECT_FALSE(w.Game.Board().Vehicle(2).OnBoard);
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
    EXPECT_EQ(w.Repaints, 2) << "loading and leaving";
    Play(w, 1, DirRight, 4);
    EXPECT_TRUE(w.Game.Board().Solved);
    EXPECT_TRUE(w.Game.Board().Vehicle(1).OnBoard);
}

// A step that brings a vehicle other than the target onto the goal, moving
// towards the exit, takes it out: here undo replays the step.
TEST(PlayLeaving, UndoCanDriveAVehicleOut)
{
    RecordingWindow w(Lines({"Case,Out", "1,3,r,2,red,r", "5,3,r,2,blue"}));
    Play(w, 2, DirLeft, 1);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Col, 4);
    const int before = w.RepaintsNow;
    w.Game.TakeBackMove();
    EXPECT_FALSE(w.Game.Board().Vehicle(2).OnBoard);
    EXPECT_EQ(w.RepaintsNow, before + 1) << "gone from the board before the replay's next pause";
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_EQ(w.Game.Steps(), 0);
}

// A replayed step takes a vehicle out only when it steps right onto the
// goal: the history and the solver know only the exit on the right. Here
// the exit is at the top, and undo brings the blue car back onto the goal
// moving up; it stays.
TEST(PlayLeaving, AReplayedStepLeavesOnlyToTheRight)
{
    RecordingWindow w(Lines({"Case,Up", "3,5,u,2,red,u", "3,1,d,2,blue"}));
    ASSERT_EQ(w.Game.Board().GoalCol, 3);
    ASSERT_EQ(w.Game.Board().GoalRow, 1);
    Play(w, 2, DirDown, 1);
    ASSERT_EQ(w.Game.Board().Vehicle(2).Row, 2);
    w.Game.TakeBackMove();
    EXPECT_TRUE(w.Game.Board().Vehicle(2).OnBoard);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, 1);
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
}

// The keyboard walks to the nearest vehicle that way and stays where none is.
TEST(PlayKeys, ArrowsWalkToTheNearestVehicleThatWay)
{
    RecordingWindow w(DragLevel);
    EXPECT_EQ(w.Game.KeyVehicle(), 1) << "a new level starts on the target";
    struct Walk {
        std::uint8_t Dir;
        std::int32_t To;
    };
    // A (1,3) right: B (column 4) is nearer than E and D; down from A: C;
    // left of A: nothing; from C right: D; from D up: B, nearer than E;
    // from B (rows 1-3) up: nothing, though E's centre is half a cell
    // higher; from B right: E, in line with it, before D.
    for (const Walk& step : std::vector<Walk>{{DirLeft, 1},
                                              {DirRight, 2},
                                              {DirLeft, 1},
                                              {DirDown, 3},
                                              {DirRight, 4},
                                              {DirUp, 2},
                                              {DirUp, 2},
                                              {DirRight, 5},
                                              {DirUp, 5}}) {
        w.Game.KeyToNearest(step.Dir);
        EXPECT_EQ(w.Game.KeyVehicle(), step.To) << "after " << DirLetter(step.Dir);
    }
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle) << "walking takes nothing";
}

// The arrows reach only vehicles that lie that way, a cell of theirs beyond
// the current vehicle's edge in that direction, and always one where there
// is one: from every vehicle of every built-in level, each way. And the
// walks that went astray, where a vehicle beside won over one that way.
TEST(PlayKeys, ArrowsReachOnlyVehiclesThatLieThatWay)
{
    const auto cellsOf = [](const Tvehicle& v) {
        std::vector<Cell> cells;
        const Cell step = StepOf(IsHorizontal(v.Dir) ? DirRight : DirDown);
        for (int i = 0; i < v.Size; ++i)
            cells.push_back({v.Col + i * step.Col, v.Row + i * step.Row});
        return cells;
    };
    // How far along dir a cell lies: its column or row, signed that way.
    const auto along = [](Cell c, std::uint8_t dir) {
        const Cell step = StepOf(dir);
        return c.Col * step.Col + c.Row * step.Row;
    };
    const auto liesThatWay = [&](const Tvehicle& from, const Tvehicle& to, std::uint8_t dir) {
        int edge = std::numeric_limits<int>::min();
        for (const Cell c : cellsOf(from))
            edge = std::max(edge, along(c, dir));
        const std::vector<Cell> cells = cellsOf(to);
        return std::any_of(cells.begin(), cells.end(), [&](Cell c) { return along(c, dir) > edge; });
    };
    RecordingWindow w;
    for (std::size_t n = 1; n <= w.Cases.size(); ++n) {
        const TCase& b = w.Cases[n - 1];
        for (int k = 1; k <= b.VehicleCount; ++k)
            for (const std::uint8_t dir : {DirLeft, DirRight, DirUp, DirDown}) {
                const std::int32_t to = NearestVehicle(b, k, dir);
                bool any = false;
                for (int other = 1; other <= b.VehicleCount; ++other)
                    any = any || (other != k && liesThatWay(b.Vehicle(k), b.Vehicle(other), dir));
                const std::string where = b.CaseName + ", vehicle " + std::to_string(k) + " " + DirLetter(dir);
                EXPECT_EQ(to != 0, any) << where;
                if (to != 0) {
                    EXPECT_TRUE(liesThatWay(b.Vehicle(k), b.Vehicle(to), dir)) << where << ": " << to;
                }
            }
    }

    const auto at = [](const TCase& b, int col, int row) {
        for (int k = 1; k <= b.VehicleCount; ++k)
            if (b.Vehicle(k).Col == col && b.Vehicle(k).Row == row)
                return k;
        return 0;
    };
    const struct {
        std::size_t Level;
        Cell From; // the first cell of the vehicle the keyboard is on
        std::uint8_t Dir;
        Cell To; // of the one it goes to; 0, 0 for none
    } walks[] = {
        // Lehrling-2: down from the green truck (column 2, rows 1-3) to the
        // olive car below right, not to the red car beside it in row 3.
        {20, {2, 1}, DirDown, {3, 4}},
        // Lehrling-2: up from the olive truck (column 5, rows 2-4) to the
        // tan truck in row 1, not to the yellow car beside it (rows 2-3).
        {20, {5, 2}, DirUp, {3, 1}},
        // Lehrling-3: nothing below the pink car on the bottom rows.
        {21, {1, 5}, DirDown, {0, 0}},
    };
    for (const auto& walk : walks) {
        const TCase& b = w.Cases[walk.Level - 1];
        const int from = at(b, walk.From.Col, walk.From.Row);
        ASSERT_NE(from, 0) << b.CaseName;
        EXPECT_EQ(NearestVehicle(b, from, walk.Dir), at(b, walk.To.Col, walk.To.Row))
            << b.CaseName << " from " << walk.From.Col << "," << walk.From.Row << " " << DirLetter(walk.Dir);
    }
}

// Of vehicles about as near, the one whose cells come closest: the one
// right next to the current vehicle, not one a cell further on whose
// centre happens to line up.
TEST(PlayKeys, TheNearestIsTheOneWhoseCellsComeClosest)
{
    RecordingWindow w;
    struct Case {
        std::size_t Level;
        std::vector<std::uint8_t> Path; // from the target car
        std::int32_t To;
    };
    // Anfänger-1: blue truck B (column 4, rows 2-4), dark blue car D
    // (columns 4-5, row 5) right below it, green truck C (row 6) below D.
    // Anfänger-2: red A (columns 3-4, row 3), light green car D (column 5,
    // rows 3-4) right of it, white truck C (column 6) beyond.
    for (const Case& c :
         {Case{1, {DirRight}, 2}, Case{1, {DirRight, DirDown}, 4}, Case{1, {DirRight, DirDown, DirDown}, 3},
          Case{2, {DirRight}, 4}, Case{2, {DirRight, DirRight}, 3}}) {
        w.Load(c.Level);
        for (const std::uint8_t dir : c.Path)
            w.Game.KeyToNearest(dir);
        EXPECT_EQ(w.Game.KeyVehicle(), c.To) << "level " << c.Level << ", " << c.Path.size() << " keys";
    }
}

// A vehicle that drove out keeps its last place, but no key reaches it.
TEST(PlayKeys, AVehicleThatLeftCannotBeReached)
{
    RecordingWindow w(Lines({"Case,Out", "1,3,r,2,red,r", "3,3,r,2,blue", "6,5,d,2,gray"}));
    w.Game.KeyToNearest(DirRight);
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirRight);
    w.Game.KeyDrive(DirRight);
    w.Game.KeyTakeOrPutDown();
    ASSERT_FALSE(w.Game.Board().Vehicle(2).OnBoard);
    ASSERT_EQ(w.Game.KeyVehicle(), 1);
    w.Game.KeyToNearest(DirRight); // toward B's last place, row 3 at columns 5-6
    EXPECT_EQ(w.Game.KeyVehicle(), 3);
    w.Game.KeyToNearest(DirLeft);
    w.Game.KeyToNearest(DirUp);
    EXPECT_EQ(w.Game.KeyVehicle(), 1) << "nothing stands above the target";
}

// What a player who cannot see the board hears beyond the focus, key by key.
TEST(PlayKeys, EachKeyIsAnnounced)
{
    RecordingWindow w(DragLevel);
    struct Key {
        std::function<void()> Press;
        const char* Heard; // nullptr: the focus speaks, nothing more
    };
    const std::vector<Key> keys{
        {[&] { w.Game.KeyToNearest(DirLeft); }, "kein Fahrzeug nach links"},
        {[&] { w.Game.KeyTakeOrPutDown(); }, "rotes Auto genommen"},
        {[&] { w.Game.KeyDrive(DirUp); }, "fährt nur waagerecht"},
        {[&] { w.Game.KeyDrive(DirLeft); }, "Rand"},
        {[&] { w.Game.KeyDrive(DirRight); }, "Spalten 2 und 3, Zeile 3"},
        {[&] { w.Game.KeyDrive(DirRight); }, "blockiert vom blauen Lastwagen, Spalte 4, Zeilen 1 bis 3"},
        {[&] { w.Game.KeyTakeOrPutDown(); }, "abgestellt, Autos: 1, Bewegungen: 1"},
        {[&] { w.Game.KeyToNearest(DirRight); }, nullptr},
        {[&] { PlayText(w, "BD1"); }, "Autos: 2, Bewegungen: 2"},
    };
    for (const Key& key : keys) {
        w.Announced.clear();
        key.Press();
        if (key.Heard)
            EXPECT_EQ(w.Announced, std::vector<std::string>{key.Heard});
        else
            EXPECT_TRUE(w.Announced.empty()) << w.Announced.front();
    }
    // Each undo says which vehicle went back and where it stands now; one
    // with nothing left to take back says so.
    for (const char* heard :
         {"zurückgenommen: blauer Lastwagen, Spalte 4, Zeilen 1 bis 3, Autos: 1, Bewegungen: 1",
          "zurückgenommen: rotes Auto, Spalten 1 und 2, Zeile 3, Autos: 0, Bewegungen: 0", "nichts zurückzunehmen"}) {
        w.Announced.clear();
        w.Game.TakeBackMove();
        EXPECT_EQ(w.Announced, std::vector<std::string>{heard});
    }
}

// The hint says its move, a playback each move once (not each step), and a
// vehicle that drives out says so.
TEST(PlayKeys, HintAndPlaybackAreAnnouncedMoveByMove)
{
    RecordingWindow w(Lines({"Case,Out", "1,3,r,2,red,r", "3,3,r,2,blue"}));
    w.Game.ShowHint();
    // The search's first move, as the hint plays it.
    EXPECT_EQ(w.Announced,
              std::vector<std::string>{"Vorschlag: blaues Auto, Spalten 3 und 4, Zeile 3, 1 Feld nach rechts"});
    w.Announced.clear();
    w.Game.SolveAndPlayBack();
    PlayToTheEnd(w);
    const std::vector<std::string> moves{"blaues Auto, Spalten 3 und 4, Zeile 3, 2 Felder nach rechts",
                                         "rotes Auto, Spalten 1 und 2, Zeile 3, 1 Feld nach rechts",
                                         "rotes Auto, Spalten 2 und 3, Zeile 3, 3 Felder nach rechts"};
    // And where the last step left the red car, with the counters, before the message.
    EXPECT_EQ(w.Announced, (std::vector<std::string>{moves[0], "blaues Auto fährt hinaus", moves[1], moves[2],
                                                     "Spalten 5 und 6, Zeile 3, gelöst, Autos: 3, Bewegungen: 6, "
                                                     "Gelöst mit 3 Zügen, die kürzeste Lösung braucht 2"}));
    EXPECT_EQ(w.Game.Moves(), (MoveList{"BR2", "AR1", "AR3"})) << "one utterance a move of the solution";
    // The move list says them alike, worked out back from the end.
    EXPECT_EQ(MoveListWords(w.Game.Board(), w.Game.Moves()), moves);
    EXPECT_EQ(w.Messages, std::vector<std::string>{"Die Aufgabe wurde gelöst!"});
}

// Keys on a held vehicle are a drag: the same steps, history, counters and
// blocked directions as the pointer, and a key across the axis does nothing.
TEST(PlayKeys, AHeldVehicleMovesAsADrag)
{
    RecordingWindow keys(DragLevel);
    keys.Game.KeyTakeOrPutDown();
    EXPECT_TRUE(keys.Game.KeyHolds());
    EXPECT_EQ(keys.Game.Mode(), PlayMode::Dragging);
    EXPECT_TRUE(keys.UndoShown);
    keys.Game.KeyDrive(DirUp); // across the axis
    keys.Game.KeyDrive(DirRight);
    keys.Game.KeyDrive(DirRight); // B stands at column 4
    EXPECT_EQ(keys.Game.Board().Vehicle(1).Col, 2);
    EXPECT_EQ(keys.Announced.back(), "blockiert vom blauen Lastwagen, Spalte 4, Zeilen 1 bis 3");
    keys.Game.KeyDrive(DirLeft);
    keys.Game.KeyDrive(DirLeft); // the board's edge
    keys.Game.KeyDrive(DirRight);
    EXPECT_EQ(keys.CountersShown, CountersLine(0, 0)) << "counted when put down";
    keys.Game.KeyTakeOrPutDown();
    EXPECT_FALSE(keys.Game.KeyHolds());
    EXPECT_EQ(keys.Game.KeyVehicle(), 1);

    // The same drag in cells: right, right (blocked), back, left (the
    // edge), right.
    RecordingWindow mouse(DragLevel);
    mouse.Game.TakeVehicle(1);
    for (const std::uint8_t dir : {DirRight, DirRight, DirLeft, DirLeft, DirRight})
        mouse.Game.DriveVehicle(dir, 1);
    mouse.Game.PutDownVehicle();
    EXPECT_EQ(keys.Game.Board().Vehicle(1).Col, mouse.Game.Board().Vehicle(1).Col);
    EXPECT_EQ(keys.Game.Moves(), mouse.Game.Moves());
    EXPECT_EQ(keys.Game.Moves(), (MoveList{"AR1"}));
    EXPECT_EQ(keys.CountersShown, mouse.CountersShown);
    EXPECT_EQ(keys.StepsDrawn, mouse.StepsDrawn);

    // Putting down without a step standing is no vehicle move.
    keys.Game.KeyTakeOrPutDown();
    keys.Game.KeyTakeOrPutDown();
    EXPECT_EQ(keys.CountersShown, CountersLine(1, 1));
    // Neither walking nor driving while the solution plays.
    keys.Game.SolveAndPlayBack();
    ASSERT_TRUE(keys.PlayingBack());
    keys.Game.KeyTakeOrPutDown();
    EXPECT_FALSE(keys.Game.KeyHolds());
}

// A vehicle driven onto the goal and put down leaves, the keyboard goes to
// the target; the target driven there solves the puzzle mid-drag.
TEST(PlayKeys, DrivingOutAndSolving)
{
    RecordingWindow w(Lines({"Case,Out", "1,3,r,2,red,r", "3,3,r,2,blue"}));
    w.Game.KeyToNearest(DirRight);
    ASSERT_EQ(w.Game.KeyVehicle(), 2);
    const int shown = w.KeyboardShown;
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirRight);
    w.Game.KeyDrive(DirRight);
    EXPECT_TRUE(w.Game.Board().Vehicle(2).OnBoard) << "only the release lets it go";
    w.Game.KeyTakeOrPutDown();
    EXPECT_FALSE(w.Game.Board().Vehicle(2).OnBoard);
    EXPECT_EQ(w.Game.KeyVehicle(), 1);
    EXPECT_GT(w.KeyboardShown, shown);
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
    EXPECT_EQ(w.Game.Moves(), (MoveList{"BR1", "BR1"}));

    w.Game.KeyTakeOrPutDown();
    for (int i = 0; i < 4; ++i)
        w.Game.KeyDrive(DirRight);
    EXPECT_TRUE(w.Game.Board().Solved);
    EXPECT_FALSE(w.Game.KeyHolds()) << "solving ends the drag";
    EXPECT_EQ(w.Messages, (std::vector<std::string>{"Die Aufgabe wurde gelöst!"}));
    w.Game.KeyTakeOrPutDown(); // takes it again, as a press would
    w.Game.KeyTakeOrPutDown();
    EXPECT_EQ(w.CountersShown, CountersLine(2, 6)) << "a solved board counts no more moves";
}

// Every built-in level is solved with the keys alone: the keyboard reaches
// each vehicle the solution moves, and drives it there.
TEST(PlayKeys, EveryBuiltInLevelIsSolvedWithTheKeys)
{
    RecordingWindow w;
    for (std::size_t n = 1; n <= w.Cases.size(); ++n) {
        w.Load(n);
        const SolveReport report = SolveCase(w.Cases[n - 1]);
        ASSERT_TRUE(report.Found) << "case " << n;
        for (const std::string& move : report.Moves) {
            ASSERT_FALSE(w.Game.Board().Solved) << "case " << n << " before " << move;
            const Move m = Move::Parse(move);
            const std::int32_t k = m.Vehicle();
            if (k != w.Game.KeyVehicle()) {
                const std::vector<std::uint8_t> keys = KeysTo(w.Game.Board(), w.Game.KeyVehicle(), k);
                ASSERT_FALSE(keys.empty()) << "case " << n << ": vehicle " << k << " out of the keyboard's reach";
                for (const std::uint8_t dir : keys)
                    w.Game.KeyToNearest(dir);
            }
            ASSERT_EQ(w.Game.KeyVehicle(), k);
            w.Game.KeyTakeOrPutDown();
            for (int i = 0; i < m.Cells(); ++i)
                w.Game.KeyDrive(m.Dir());
            if (w.Game.KeyHolds())
                w.Game.KeyTakeOrPutDown();
        }
        EXPECT_TRUE(w.Game.Board().Solved) << "case " << n;
        ASSERT_FALSE(w.Messages.empty());
        EXPECT_EQ(w.Messages.back(), "Die Aufgabe wurde gelöst!");
        w.Messages.clear();
    }
}

TEST(PlayUndo, TakesBackTheLastVehicleMoveStepByStep)
{
    RecordingWindow w(Lines({"Case,Undo", "1,3,r,2,red,r", "5,2,d,2,blue"}));
    Play(w, 1, DirRight, 2);
    Play(w, 2, DirUp, 1);
    EXPECT_EQ(w.Game.Moves(), (MoveList{"AR1", "AR1", "BU1"}));
    std::vector<PlayMode> modes;
    w.OnPause = [&] { modes.push_back(w.Game.Mode()); };

    w.Game.TakeBackMove();
    EXPECT_EQ(w.Game.Moves(), (MoveList{"AR1", "AR1"}));
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, 2);
    EXPECT_EQ(w.CountersShown, CountersLine(1, 2));
    EXPECT_EQ(w.Pauses, (std::vector<int>{TPlay::FirstReplayPause}));
    EXPECT_TRUE(w.UndoShown && w.ActionsShown);

    w.Game.TakeBackMove(); // both steps of A: one vehicle move
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_EQ(w.Game.Board().Vehicle(1).Col, 1);
    EXPECT_EQ(w.CountersShown, CountersLine(0, 0));
    EXPECT_EQ(w.Pauses.size(), 3U);
    EXPECT_FALSE(w.UndoShown) << "nothing left to take back";
    EXPECT_EQ(modes, std::vector<PlayMode>(3, PlayMode::UndoReplay));
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);

    w.Game.TakeBackMove(); // an empty history changes nothing
    EXPECT_EQ(w.Pauses.size(), 3U);
    EXPECT_EQ(w.CountersShown, CountersLine(0, 0));
}

TEST(PlayHint, ShowsTheFirstMoveTakesItBackAndCountsNothing)
{
    RecordingWindow w;
    const Grid start = w.Game.Board().Grid;
    const std::string counters = w.CountersShown;
    std::vector<int> columns;
    std::vector<bool> buttons;
    w.OnPause = [&] {
        columns.push_back(w.Game.Board().Vehicle(3).Col);
        buttons.push_back(w.ActionsShown);
        EXPECT_EQ(w.Game.Mode(), PlayMode::ShowingHint);
    };
    w.Game.ShowHint();
    EXPECT_EQ(w.Pauses, (std::vector<int>{400, 400, TPlay::HintPause, 400, 400}));
    EXPECT_EQ(columns, (std::vector<int>{2, 1, 1, 2, 3}));
    EXPECT_EQ(buttons, std::vector<bool>(5, false));
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_EQ(w.Game.Board().Grid, start);
    EXPECT_EQ(w.CountersShown, counters);
    EXPECT_TRUE(w.ActionsShown);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
}

// The board's hint key says the move and hands the keyboard to its vehicle,
// and moves nothing: no pause, no step, the same history and counters. Its
// way alone where the keyboard moves (the move says the vehicle's name),
// the whole move where the keyboard is on it already; a held vehicle is
// put down first, and a solved board has no hint.
TEST(PlayHint, TheBoardsKeyMovesTheKeyboardAndNothingElse)
{
    RecordingWindow w; // Anfänger-1: the green truck first, 2 cells left
    const Grid start = w.Game.Board().Grid;
    w.Game.KeyHint();
    EXPECT_EQ(w.Game.KeyVehicle(), 3);
    EXPECT_EQ(w.Announced, std::vector<std::string>{"Vorschlag: 2 Felder nach links"});
    EXPECT_TRUE(w.Pauses.empty());
    EXPECT_EQ(w.StepsDrawn, 0);
    EXPECT_EQ(w.Game.Board().Grid, start);
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_TRUE(w.ActionsShown);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);

    w.Announced.clear();
    w.Game.KeyHint();
    EXPECT_EQ(w.Announced, std::vector<std::string>{"Vorschlag: grüner Lastwagen, Spalten 3 bis 5, Zeile 6, 2 Felder "
                                                    "nach links"});
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirLeft);
    w.Announced.clear();
    w.Game.KeyHint();
    EXPECT_FALSE(w.Game.KeyHolds());
    EXPECT_EQ(w.CountersShown, CountersLine(1, 1));
    EXPECT_EQ(w.Announced.front(), "abgestellt, Autos: 1, Bewegungen: 1");
    EXPECT_EQ(w.Announced.back(), "Vorschlag: grüner Lastwagen, Spalten 2 bis 4, Zeile 6, 1 Feld nach links");

    for (const std::string& move : SolveCase(w.Game.Board()).Moves)
        PlayText(w, move);
    ASSERT_TRUE(w.Game.Board().Solved);
    w.Announced.clear();
    w.Game.KeyHint();
    EXPECT_EQ(w.Announced, std::vector<std::string>{"kein Vorschlag, die Aufgabe ist gelöst"});
}

// The reading keys say the board around the vehicle with the keyboard, held
// or not, and move nothing.
TEST(PlayKeys, TheReadingKeysSayTheBoardAroundTheKeyboard)
{
    RecordingWindow w;
    const auto heard = [&w](const std::function<void()>& key) {
        w.Announced.clear();
        key();
        return w.Announced.size() == 1 ? w.Announced.front() : "(" + std::to_string(w.Announced.size()) + " said)";
    };
    EXPECT_EQ(heard([&] { w.Game.KeyReadRow(0); }), RowWords(w.Game.Board(), 3));
    EXPECT_EQ(heard([&] { w.Game.KeyReadColumn(0); }), ColumnWords(w.Game.Board(), 2));
    EXPECT_EQ(heard([&] { w.Game.KeyReadRow(6); }), RowWords(w.Game.Board(), 6));
    EXPECT_EQ(heard([&] { w.Game.KeyReadColumn(1); }), ColumnWords(w.Game.Board(), 1));
    EXPECT_EQ(heard([&] { w.Game.KeyReadBlockers(); }), BlockerWords(w.Game.Board(), 1));
    EXPECT_EQ(heard([&] { w.Game.KeyReadExitWay(); }), ExitWayWords(w.Game.Board()));
    w.Game.KeyToNearest(DirRight); // the blue truck
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirUp);
    EXPECT_EQ(heard([&] { w.Game.KeyReadColumn(0); }),
              "Spalte 4: blauer Lastwagen Zeilen 1 bis 3, frei, dunkelblaues Auto Zeile 5, grüner Lastwagen Zeile 6");
    EXPECT_EQ(heard([&] { w.Game.KeyReadRow(0); }), RowWords(w.Game.Board(), 1));
    EXPECT_EQ(heard([&] { w.Game.KeyReadBlockers(); }), "nach oben am Rand; nach unten 1 Feld frei, dann blockiert vom "
                                                        "dunkelblauen Auto, Spalten 4 und 5, Zeile 5");
    EXPECT_TRUE(w.Game.KeyHolds()) << "reading puts nothing down";
    EXPECT_EQ(w.Game.Moves(), (MoveList{"BU1"}));
}

// I tells the level again with the counters, R takes the keyboard to the
// target (putting a held vehicle down first), F names every vehicle.
TEST(PlayKeys, TheLevelTheTargetAndEveryVehicleByOneKey)
{
    RecordingWindow w(DragLevel);
    const auto heard = [&w](const std::function<void()>& key) {
        w.Announced.clear();
        key();
        std::string all;
        for (const std::string& words : w.Announced)
            all += (all.empty() ? "" : " | ") + words;
        return all;
    };
    EXPECT_EQ(heard([&] { w.Game.KeyTellLevel(); }), "Drag. Ausfahrt rechts in Zeile 3. " +
                                                         FewestMovesLine(w.Game.Fewest()) +
                                                         ". Autos: 0, Bewegungen: 0. rotes Auto, Ziel, Spalten 1 "
                                                         "und 2, Zeile 3");
    EXPECT_EQ(heard([&] { w.Game.KeyToTarget(); }), "rotes Auto, Ziel, Spalten 1 und 2, Zeile 3")
        << "on the target already: the focus does not move, the words say where it is";
    w.Game.KeyToNearest(DirRight);
    ASSERT_EQ(w.Game.KeyVehicle(), 2);
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirDown);
    const int shown = w.KeyboardShown;
    EXPECT_EQ(heard([&] { w.Game.KeyToTarget(); }), "abgestellt, Autos: 1, Bewegungen: 1");
    EXPECT_EQ(w.Game.KeyVehicle(), 1);
    EXPECT_FALSE(w.Game.KeyHolds());
    EXPECT_GT(w.KeyboardShown, shown) << "the focus moves and names it";
    EXPECT_EQ(heard([&] { w.Game.KeyTellLevel(); }),
              "Drag. Ausfahrt rechts in Zeile 3. " + FewestMovesLine(w.Game.Fewest()) +
                  ". Autos: 1, Bewegungen: 1. rotes Auto, Ziel, Spalten 1 und 2, Zeile 3");
    EXPECT_EQ(heard([&] { w.Game.KeyReadFleet(); }), FleetWords(w.Game.Board()));
    EXPECT_EQ(w.Game.Moves(), (MoveList{"BD1"})) << "the keys move nothing";
}

// A step on a board solved before brings the message again, and says why.
TEST(PlayKeys, AStepOnASolvedBoardSaysWhyTheMessageComesAgain)
{
    RecordingWindow w(Lines({"Case,Again", "3,3,r,2,red,r", "1,1,d,2,blue"}));
    w.Game.KeyTakeOrPutDown();
    w.Game.KeyDrive(DirRight);
    w.Game.KeyDrive(DirRight);
    ASSERT_TRUE(w.Game.Board().Solved);
    EXPECT_EQ(w.Announced.back(),
              "Spalten 5 und 6, Zeile 3, gelöst, Autos: 1, Bewegungen: 2, Gelöst mit 1 Zug, so wenigen wie möglich");
    w.Game.KeyToNearest(DirLeft);
    ASSERT_EQ(w.Game.KeyVehicle(), 2);
    w.Game.KeyTakeOrPutDown();
    w.Announced.clear();
    w.Game.KeyDrive(DirDown);
    EXPECT_EQ(w.Announced, std::vector<std::string>{"schon gelöst, jeder Zug zeigt die Meldung wieder, bis eine neue "
                                                    "Aufgabe gewählt ist, Autos: 2, Bewegungen: 3"});
    EXPECT_EQ(w.Messages.size(), 2U);
    // A new level is solved afresh.
    w.Load(1);
    for (const std::string& move : SolveCase(w.Game.Board()).Moves)
        PlayText(w, move);
    EXPECT_EQ(w.Announced.back().find("Spalten 5 und 6, Zeile 3, gelöst"), 0U) << w.Announced.back();
}

TEST(PlayHint, LeavesTheHistoryAlone)
{
    // Compaction would make BD1, AR2 of this history.
    RecordingWindow w(Lines({"Case,History", "1,3,r,2,red,r", "5,4,d,2,blue", "1,1,r,2,gray"}));
    Play(w, 1, DirRight, 1);
    Play(w, 2, DirDown, 1);
    Play(w, 1, DirRight, 1);
    w.Game.ShowHint();
    EXPECT_EQ(w.Game.Moves(), (MoveList{"AR1", "BD1", "AR1"}));
    EXPECT_EQ(w.CountersShown, CountersLine(3, 3));
    EXPECT_TRUE(w.UndoShown);
}

TEST(PlaySolve, PlaysTheSolutionOnTheTicksAndEnds)
{
    RecordingWindow w;
    w.Game.SolveAndPlayBack();
    EXPECT_EQ(w.Game.Moves(), (MoveList{"CL2", "DR1", "BD2", "AR3"}));
    EXPECT_EQ(w.Game.Mode(), PlayMode::PlayingBack);
    EXPECT_EQ(w.Game.HeldVehicle(), 3) << "a playback holds its vehicle as a drag does";
    EXPECT_EQ(w.TickInterval, TPlay::PlaybackTick);
    EXPECT_FALSE(w.UndoShown || w.ActionsShown);
    // The board takes no input while it plays.
    EXPECT_FALSE(w.Game.TakeVehicle(4));
    EXPECT_EQ(w.Game.DriveVehicle(DirLeft, 1), 0);
    w.Game.PutDownVehicle();
    EXPECT_EQ(w.Game.Steps(), 0);

    PlayToTheEnd(w);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.TickInterval, 0);
    EXPECT_EQ(w.Messages, (std::vector<std::string>{"Die Aufgabe wurde gelöst!"}));
    EXPECT_EQ(w.CountersShown, CountersLine(4, 8));
    EXPECT_EQ(w.ListShown, w.Game.Moves());
    EXPECT_EQ(w.Pauses, (std::vector<int>{2 * TPlay::PlaybackTick}));
    EXPECT_TRUE(w.ActionsShown);
    w.Game.PlaybackTickCame(); // a tick after the end plays nothing
    EXPECT_EQ(w.Game.Steps(), 8);
    // From now on replays pause for a tick, on the next level too.
    w.Load(1);
    Play(w, 3, DirLeft, 1);
    w.Pauses.clear();
    w.Game.TakeBackMove();
    EXPECT_EQ(w.Pauses, std::vector<int>{TPlay::PlaybackTick});
}

// On a board already marked solved the playback's first step ends it; the
// history keeps only what was played, and undo stays true.
TEST(PlaySolve, APlaybackCutShortKeepsWhatWasPlayed)
{
    RecordingWindow w(Lines({"Case,Again", "2,3,r,2,red,r", "5,1,d,2,blue"}));
    Play(w, 1, DirRight, 3);
    ASSERT_TRUE(w.Game.Board().Solved);
    Play(w, 1, DirLeft, 3);
    Play(w, 2, DirDown, 1);
    const int steps = w.Game.Steps();
    w.Game.SolveAndPlayBack();
    PlayToTheEnd(w);
    EXPECT_EQ(w.Game.Moves(), (MoveList{"BU1"}));
    EXPECT_EQ(w.ListShown, w.Game.Moves());
    EXPECT_EQ(w.Game.Steps(), steps + 1);
    w.Game.TakeBackMove();
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_EQ(w.Game.Steps(), steps);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, 2);
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
}

// After a playback the history holds merged moves; undo replays each cell
// by cell, and the target that drove onto the goal comes back.
TEST(PlaySolve, UndoAfterAPlaybackReplaysMergedMovesCellByCell)
{
    RecordingWindow w;
    const std::int32_t targetCol = w.Game.Board().Vehicle(1).Col;
    const std::int32_t truckRow = w.Game.Board().Vehicle(2).Row;
    w.Game.SolveAndPlayBack();
    PlayToTheEnd(w);
    ASSERT_EQ(w.Game.Moves(), (MoveList{"CL2", "DR1", "BD2", "AR3"}));
    const int drawn = w.StepsDrawn;
    w.Game.TakeBackMove();
    EXPECT_EQ(w.StepsDrawn, drawn + 3);
    EXPECT_EQ(w.Game.Board().Vehicle(1).Col, targetCol);
    w.Game.TakeBackMove();
    EXPECT_EQ(w.StepsDrawn, drawn + 5);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, truckRow);
    EXPECT_EQ(w.Game.Moves(), (MoveList{"CL2", "DR1"}));
    EXPECT_EQ(w.Game.Steps(), 3);
    EXPECT_TRUE(GridMatchesVehicles(w.Game.Board()));
}

TEST(PlaySolve, AnUnsolvablePositionSaysFehler)
{
    RecordingWindow w(Lines({"Case,Walled", "1,3,r,2,red,r", "4,1,d,3,gray", "4,4,d,3,gray"}));
    Play(w, 1, DirRight, 1);
    w.Game.SolveAndPlayBack();
    EXPECT_EQ(w.Messages, (std::vector<std::string>{"Fehler"}));
    EXPECT_EQ(w.Game.Moves(), (MoveList{"AR1"}));
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_TRUE(w.UndoShown && w.ActionsShown);
}

// A level chosen while the search runs: the search ends, its result is
// dropped, and the new level starts with nothing to take back.
TEST(PlaySolve, ALevelChosenDuringTheSearchGetsNoneOfIt)
{
    for (const bool atTheEnd : {false, true}) {
        RecordingWindow w;
        Play(w, 2, DirDown, 1);
        bool chosen = false;
        // In the middle of the search, or once it found its way.
        (atTheEnd ? w.OnSearchEnd : w.OnMessages) = [&] {
            if (chosen)
                return;
            chosen = true;
            EXPECT_EQ(w.Game.Mode(), PlayMode::Searching);
            w.Load(9);
            EXPECT_FALSE(w.Game.TakeVehicle(1)); // input meanwhile is ignored
        };
        w.Game.SolveAndPlayBack();
        EXPECT_EQ(w.Game.Board().CaseName, w.Cases[8].CaseName) << atTheEnd;
        EXPECT_TRUE(w.Game.Moves().empty()) << atTheEnd;
        EXPECT_EQ(w.Game.Mode(), PlayMode::Idle) << atTheEnd;
        EXPECT_TRUE(w.Messages.empty()) << atTheEnd;
        EXPECT_FALSE(w.UndoShown) << atTheEnd;
        EXPECT_TRUE(w.ActionsShown) << atTheEnd;
    }
}

TEST(PlayLoading, ALevelChangeEndsADragAndAPlayback)
{
    RecordingWindow w;
    ASSERT_TRUE(w.Game.TakeVehicle(2));
    w.Load(2);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.Game.DriveVehicle(DirDown, 2), 0);
    EXPECT_EQ(w.Game.Steps(), 0);

    w.Game.SolveAndPlayBack();
    ASSERT_EQ(w.Game.Mode(), PlayMode::PlayingBack);
    w.Game.PlaybackTickCame();
    w.Load(3);
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.TickInterval, 0);
    EXPECT_TRUE(w.Game.Moves().empty());
    EXPECT_EQ(w.CountersShown, CountersLine(0, 0));
    EXPECT_FALSE(w.UndoShown);
    EXPECT_TRUE(w.ActionsShown);
}

TEST(PlayLoading, NoCaseLeavesEverythingOff)
{
    RecordingWindow w(Lines({"nothing here"}));
    EXPECT_TRUE(w.Game.Ready());
    EXPECT_FALSE(w.UndoShown || w.ActionsShown);
    EXPECT_FALSE(w.Game.TakeVehicle(1));
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
}

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

struct Point {
    int X;
    int Y;
};

// Random input of every kind on the rules and the pointer's translator; after each event the
// state must be consistent. STELLHOF_PLAY_MONKEY_SEED and
// STELLHOF_PLAY_MONKEY_EVENTS replay or lengthen a run.
TEST(PlayMonkey, RandomPlayKeepsTheStateConsistent)
{
    const int events = EnvInt("STELLHOF_PLAY_MONKEY_EVENTS", 50000);
    const int seed = EnvInt("STELLHOF_PLAY_MONKEY_SEED", 20261216);
    RecordingWindow w;
    std::mt19937 random(static_cast<unsigned>(seed));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::size_t caseNo = 1;
    bool replayable = true; // only drags and undo since the last load
    int finished = 0;
    int searches = 0;
    Point pointer{240, 240};
    // The solver's way from the position it was found for, followed move
    // by move while the board stays on it.
    MoveList plan;
    Grid planned;
    SolverFlags flags;
    SearchWorkspace space;
    for (int e = 0; e < events; ++e) {
        const std::string where = "seed " + std::to_string(seed) + ", event " + std::to_string(e);
        const bool wasSolved = w.Game.Board().Solved;
        const int what = pick(1000);
        if (what < 180) {
            pointer = {pick(480), pick(480)};
            w.PressVehicle(pointer.X, pointer.Y);
        } else if (what < 430) {
            pointer = {pointer.X + pick(241) - 120, pointer.Y + pick(241) - 120};
            w.DragVehicle(pointer.X, pointer.Y);
        } else if (what < 530) {
            w.FinishDrag();
        } else if (what < 700) {
            // The solver's next move as one quick drag, so puzzles get finished.
            w.FinishDrag();
            // A search costs as much as a thousand other events: off the
            // plan, only every eighth of these looks for a new one.
            const bool offPlan = plan.empty() || !(planned == w.Game.Board().Grid);
            if (!w.PlayingBack() && !w.Game.Board().Solved && (!offPlan || pick(8) == 0)) {
                if (offPlan) {
                    plan.clear();
                    ++searches;
                    SolveFrom(SearchCase::From(w.Game.Board()), w.Game.Board().Grid, flags, {}, plan, nullptr, 0,
                              &space);
                    std::reverse(plan.begin(), plan.end());
                }
                if (!plan.empty()) {
                    PlayText(w, plan.back());
                    plan.pop_back();
                    planned = w.Game.Board().Grid;
                }
            }
        } else if (what < 730) {
            if (w.UndoShown) // the buttons take only the clicks they are shown to take
                w.Game.TakeBackMove();
        } else if (what < 732) {
            // A hint or a solution, now and then with a level chosen while
            // the search runs.
            if (w.ActionsShown) {
                bool choose = pick(4) == 0;
                w.OnMessages = [&] {
                    if (!choose)
                        return;
                    choose = false;
                    caseNo = 1 + static_cast<std::size_t>(pick(static_cast<int>(w.Cases.size())));
                    w.Load(caseNo);
                };
                if (what < 731)
                    w.Game.ShowHint();
                else
                    w.Game.SolveAndPlayBack();
                w.OnMessages = nullptr;
                replayable = false;
            }
        } else if (what < 900) {
            w.Game.PlaybackTickCame(); // also when nothing plays
        } else if (what < 915) {
            caseNo = 1 + static_cast<std::size_t>(pick(static_cast<int>(w.Cases.size())));
            w.Load(caseNo);
        } else if (what < 960) {
            // The keyboard: walking, taking and putting down, driving.
            const auto dir = static_cast<std::uint8_t>(pick(4));
            const int key = pick(3);
            if (key == 0)
                w.Game.KeyTakeOrPutDown();
            else if (w.Game.KeyHolds())
                w.Game.KeyDrive(dir);
            else
                w.Game.KeyToNearest(dir);
        } else {
            pointer = {pick(600) - 60, pick(600) - 60}; // also beside the board
            w.DragVehicle(pointer.X, pointer.Y);
        }

        const TCase& start = w.Cases[caseNo - 1];
        if (IsFreshCase(w.Game, start))
            replayable = true;
        if (w.Game.Board().Solved && !wasSolved) {
            ++finished;
            ASSERT_EQ(w.ListShown, w.Game.Moves()) << where;
        }

        ASSERT_TRUE(GridMatchesVehicles(w.Game.Board())) << where;
        ASSERT_TRUE(w.Game.KeyVehicle() >= 1 && w.Game.Board().Vehicle(w.Game.KeyVehicle()).OnBoard) << where;
        if (w.Game.KeyHolds()) {
            ASSERT_EQ(w.Game.HeldVehicle(), w.Game.KeyVehicle()) << where;
        }
        ASSERT_TRUE(w.Game.CarMoves() >= 0 && w.Game.Steps() >= 0) << where << ": " << w.CountersShown;
        ASSERT_EQ(w.TickInterval != 0, w.PlayingBack()) << where;
        if (w.Game.Mode() == PlayMode::Idle) {
            ASSERT_EQ(w.CountersShown, CountersLine(w.Game.CarMoves(), w.Game.Steps())) << where;
        }
        ASSERT_EQ(w.ActionsShown, !w.PlayingBack()) << where;
        if (w.PlayingBack()) {
            ASSERT_FALSE(w.UndoShown) << where;
        }
        if (replayable) {
            ASSERT_EQ(HistoryMismatch(w.Game, start), "") << where;
            if (!w.PlayingBack() && !w.Game.Moves().empty()) {
                ASSERT_TRUE(w.UndoShown) << where << ": nothing to take back?";
            }
        }
    }
    EXPECT_GT(finished, 0);
    std::printf("play monkey: seed %d, %d events, %d puzzles finished, %d searches for the next move\n", seed, events,
                finished, searches);
}

} // namespace
