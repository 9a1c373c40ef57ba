// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: moving vehicles with the pointer along their own axis.
#include "play/play.h"

#include "play/rules.h"

#include <cstdlib>

namespace stellhof {

bool TPlay::VehicleAt(int x, int y, std::int32_t& number) const
{
    for (int k = 1; k <= Board.VehicleCount; ++k) {
        const Tvehicle& v = Board.Vehicle(k);
        if (v.OnBoard && v.Bounds.Left <= x && x < v.Bounds.Right && v.Bounds.Top <= y && y < v.Bounds.Bottom) {
            number = k;
            return true;
        }
    }
    return false;
}

Cell TPlay::PixelToCell(int x, int y) const
{
    const int pitch = Board.Geometry.Pitch;
    if (pitch <= 0)
        return {0, 0};
    const Cell cell{x / pitch + 1, y / pitch + 1}; // truncates toward zero
    if (cell.Col < 0 || cell.Col > 6 || cell.Row < 0 || cell.Row > 6)
        return {0, 0};
    return cell;
}

void TPlay::PressVehicle(int x, int y)
{
    // The board takes no input while a solution plays or a search runs.
    if (Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching || !Ready())
        return;
    // A press while a vehicle is still held (its release was never seen)
    // ends that drag first, so its steps are counted once.
    FinishDrag();
    if (!VehicleAt(x, y, CarNo))
        return;
    GrabVehicle(x, y, true);
}

void TPlay::GrabVehicle(int x, int y, bool warp)
{
    SetMode(PlayMode::Dragging);
    const Tvehicle& v = Board.Vehicle(CarNo);
    LastX = v.Bounds.Left + v.Width / 2;
    LastY = v.Bounds.Top + v.Height / 2;
    // The pointer is put on the vehicle's centre; where the platform does
    // not allow that, the drag follows the pointer from where it was pressed.
    const bool warped = warp && WarpPointer(LastX, LastY);
    GrabX = warped ? 0 : x - LastX;
    GrabY = warped ? 0 : y - LastY;
    StepsAtDown = Steps;
    CarMovesAtDown = CarMoves;
    SetButtons(true, ActionsOn_);
}

bool TPlay::WayIsFree(const Tvehicle& v, int from, int to) const
{
    const bool horizontal = IsHorizontal(v.Dir);
    const int step = to > from ? 1 : -1;
    for (int p = from + step; p != to + step; p += step) {
        for (int i = 0; i < v.Size; ++i) {
            const int c = horizontal ? p + i : v.Col;
            const int r = horizontal ? v.Row : p + i;
            if (!Grid::OnBoard(c, r))
                return false;
            const int held = Board.Grid.At(c, r);
            if (held != 0 && held != CarNo)
                return false;
        }
    }
    return true;
}

void TPlay::DragVehicle(int x, int y)
{
    if (Mode_ != PlayMode::Dragging)
        return;
    x -= GrabX;
    y -= GrabY;
    if (std::abs(x - LastX) <= 5 && std::abs(y - LastY) <= 5)
        return;
    Tvehicle& v = Board.Vehicle(CarNo);
    LastX = x;
    LastY = y;
    const Cell cell = PixelToCell(x - v.Width / 2, y - v.Height / 2);
    const bool horizontal = IsHorizontal(v.Dir);
    const int target = horizontal ? cell.Col : cell.Row;
    const int old = horizontal ? v.Col : v.Row;

    if (target >= 1 && target != old) {
        const bool back = target < old;
        bool& blocked = back ? BlockedBack : BlockedFwd;
        bool& opposite = back ? BlockedFwd : BlockedBack;
        // Every cell on the way must be free: a vehicle never jumps over
        // another one, however fast the pointer moves.
        if (blocked || !WayIsFree(v, old, target)) {
            blocked = true;
        } else {
            // Cell by cell, so that every step is drawn where it is made.
            const std::uint8_t dir = horizontal ? (back ? DirLeft : DirRight) : (back ? DirUp : DirDown);
            for (int cells = std::abs(target - old); cells > 0; --cells) {
                MoveOneCell(dir, true); // fits: the way was found free
                opposite = false;
                if (RecordStep(Moves, StepText(CarNo, dir)))
                    Steps -= 2; // the step taken back and this one both vanish
            }
        }
    }
    if (Board.Solved)
        CaseSolved(false);
}

void TPlay::FinishDrag()
{
    // Also called by the buttons: an action that arrives while the player
    // still holds a vehicle first ends that drag as its release would, so
    // the counters never see a drag that was started but not counted.
    if (Mode_ != PlayMode::Dragging)
        return;
    SetMode(PlayMode::Idle);
    if (!Board.Solved) {
        // A drag that left no step standing is no vehicle move.
        if (Steps == StepsAtDown)
            CarMoves = CarMovesAtDown - 1;
        ShowCounters();
    }
    if (LeavesOnRelease(Board, CarNo))
        VehicleLeaves(false);
    if (Steps > 0)
        SetButtons(true, ActionsOn_);
}

} // namespace stellhof
