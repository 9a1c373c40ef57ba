// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's translator: board pixels turned into the game's cells, on
// a board of 80-pixel cells. The rules it calls are tested in cells in
// play_rules_test.cpp.
#include "common/drag_level.h"
#include "common/recording_game.h"

#include <gtest/gtest.h>

using namespace stellhof;
using namespace stellhof::test;

namespace {

struct Point {
    int X;
    int Y;
};

Point Centre(const RecordingWindow& w, int k)
{
    const Rect& b = w.Game.Board().Vehicle(k).Bounds;
    return {CentreX(b), CentreY(b)};
}

// A press takes the vehicle whose picture holds the point: its left and top
// edges in, its right and bottom ones out, and nothing where none stands.
TEST(PointerDrag, APressTakesTheVehicleUnderIt)
{
    RecordingWindow w(DragLevel);
    const Rect b = w.Game.Board().Vehicle(3).Bounds; // car C, row 5, columns 1 and 2
    struct Press {
        int X;
        int Y;
        std::int32_t Takes;
    };
    for (const Press& p :
         {Press{b.Left, b.Top, 3}, Press{b.Right - 1, b.Bottom - 1, 3}, Press{b.Left - 1, b.Top, 0},
          Press{b.Left, b.Top - 1, 0}, Press{b.Right, b.Top, 0}, Press{b.Left, b.Bottom, 0}, Press{479, 479, 0}}) {
        w.PressVehicle(p.X, p.Y);
        EXPECT_EQ(w.Game.HeldVehicle(), p.Takes) << p.X << "," << p.Y;
        w.FinishDrag();
    }
}

// A move acts once the pointer is more than 5 pixels from where the drag
// last acted, on either axis, and drives the vehicle to the cell under its
// centre, however far that is; the release puts it down.
TEST(PointerDrag, FollowsThePointerPastTheThreshold)
{
    RecordingWindow w(DragLevel);
    const Point c = Centre(w, 3);
    w.PressVehicle(c.X, c.Y);
    EXPECT_EQ(w.Game.HeldVehicle(), 3);
    w.DragVehicle(c.X + 5, c.Y + 5);
    w.DragVehicle(c.X + 74, c.Y);
    w.DragVehicle(c.X + 79, c.Y); // 5 pixels on: not yet
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 1);
    w.DragVehicle(c.X + 80, c.Y);
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 2);
    w.DragVehicle(c.X, c.Y); // back
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 1);
    w.DragVehicle(c.X + 160, c.Y); // two cells in one move
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 3);
    EXPECT_EQ(w.Game.Moves(), (MoveList{"CR1", "CR1"}));
    w.DragVehicle(c.X + 160, c.Y + 80); // across its axis: nothing
    EXPECT_EQ(w.Game.Board().Vehicle(3).Row, 5);
    w.FinishDrag();
    EXPECT_EQ(w.Game.Mode(), PlayMode::Idle);
    EXPECT_EQ(w.CountersShown, CountersLine(1, 2));
}

// Where the pointer cannot be put on the vehicle's centre (Wayland), the
// drag keeps the distance between the press and the centre, either axis.
TEST(PointerDrag, WithoutThePointerOnTheCentreTheDragKeepsTheGrabOffset)
{
    RecordingWindow w(DragLevel);
    w.PointerMoves = false;
    const Point c = Centre(w, 3);
    w.PressVehicle(c.X - 30, c.Y);
    w.DragVehicle(c.X - 30 + 80, c.Y);
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 2);
    w.DragVehicle(c.X - 30 + 160, c.Y);
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 3);
    w.FinishDrag();

    const Point b = Centre(w, 2); // truck B, pressed 30 pixels above its centre
    w.PressVehicle(b.X, b.Y - 30);
    w.DragVehicle(b.X, b.Y - 30 + 80);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, 2);
    w.DragVehicle(b.X, b.Y - 30 + 10);
    EXPECT_EQ(w.Game.Board().Vehicle(2).Row, 1);
    w.FinishDrag();
}

// The keyboard taking a vehicle while the pointer still holds another ends
// the pointer's drag: the pointer's moves drive nothing the keys hold.
TEST(PointerDrag, ThePointerDoesNotDriveWhatTheKeyboardHolds)
{
    RecordingWindow w(DragLevel);
    const Point c = Centre(w, 3);
    w.PressVehicle(c.X, c.Y);
    w.Game.KeyTakeOrPutDown(); // the keyboard is on A, the target
    ASSERT_TRUE(w.Game.KeyHolds());
    w.DragVehicle(c.X + 80, c.Y);
    EXPECT_EQ(w.Game.Board().Vehicle(1).Col, 1);
    EXPECT_EQ(w.Game.Board().Vehicle(3).Col, 1);
    EXPECT_TRUE(w.Game.Moves().empty());
}

} // namespace
