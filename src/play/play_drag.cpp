// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: moving vehicles with the pointer along their own axis.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"

#include <cstdlib>

namespace stellhof {

bool TPlay::VehicleAt(int x, int y, std::int32_t& number) const
{
    for (int k = 1; k <= Board_.VehicleCount; ++k) {
        const Tvehicle& v = Board_.Vehicle(k);
        if (v.OnBoard && v.Bounds.Left <= x && x < v.Bounds.Right && v.Bounds.Top <= y && y < v.Bounds.Bottom) {
            number = k;
            return true;
        }
    }
    return false;
}

Cell TPlay::PixelToCell(int x, int y) const
{
    const int pitch = Board_.Geometry.Pitch;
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
    if (!VehicleAt(x, y, CarNo_))
        return;
    GrabVehicle(x, y, true);
}

void TPlay::GrabVehicle(int x, int y, bool warp)
{
    SetMode(PlayMode::Dragging);
    const Tvehicle& v = Board_.Vehicle(CarNo_);
    Drag_.LastX = v.Bounds.Left + v.Width / 2;
    Drag_.LastY = v.Bounds.Top + v.Height / 2;
    // The pointer is put on the vehicle's centre; where the platform does
    // not allow that, the drag follows the pointer from where it was pressed.
    const bool warped = warp && WarpPointer(Drag_.LastX, Drag_.LastY);
    Drag_.GrabX = warped ? 0 : x - Drag_.LastX;
    Drag_.GrabY = warped ? 0 : y - Drag_.LastY;
    Drag_.StepsAtDown = Steps_;
    Drag_.CarMovesAtDown = CarMoves_;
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
            const int held = Board_.Grid.At(c, r);
            if (held != 0 && held != CarNo_)
                return false;
        }
    }
    return true;
}

void TPlay::DragVehicle(int x, int y)
{
    if (Mode_ != PlayMode::Dragging)
        return;
    x -= Drag_.GrabX;
    y -= Drag_.GrabY;
    if (std::abs(x - Drag_.LastX) <= 5 && std::abs(y - Drag_.LastY) <= 5)
        return;
    Tvehicle& v = Board_.Vehicle(CarNo_);
    Drag_.LastX = x;
    Drag_.LastY = y;
    const Cell cell = PixelToCell(x - v.Width / 2, y - v.Height / 2);
    const bool horizontal = IsHorizontal(v.Dir);
    const int target = horizontal ? cell.Col : cell.Row;
    const int old = horizontal ? v.Col : v.Row;

    if (target >= 1 && target != old) {
        const bool back = target < old;
        bool& blocked = back ? Drag_.BlockedBack : Drag_.BlockedFwd;
        bool& opposite = back ? Drag_.BlockedFwd : Drag_.BlockedBack;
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
                if (RecordStep(Moves_, Move::Step(CarNo_, dir).Text()))
                    Steps_ -= 2; // the step taken back and this one both vanish
            }
        }
    }
    if (Board_.Solved)
        CaseSolved(false);
}

void TPlay::FinishDrag()
{
    // Also called by the buttons: an action that arrives while the player
    // still holds a vehicle first ends that drag as its release would, so
    // the counters never see a drag that was started but not counted.
    if (Mode_ != PlayMode::Dragging)
        return;
    const DragState drag = Drag_; // SetMode ends it
    SetMode(PlayMode::Idle);
    if (!Board_.Solved) {
        // A drag that left no step standing is no vehicle move.
        if (Steps_ == drag.StepsAtDown) {
            CarMoves_ = drag.CarMovesAtDown;
            RefreshCounters();
        } else {
            ShowCounters();
        }
        // Put down by a key, or moved by the pointer: the counters.
        if (drag.ByKeyboard)
            Announce(PutDownWords(CarMoves_, Steps_));
        else if (Steps_ != drag.StepsAtDown)
            Announce(CountersWords(CarMoves_, Steps_));
    }
    if (LeavesOnRelease(Board_, CarNo_))
        VehicleLeaves(false);
    if (Steps_ > 0)
        SetButtons(true, ActionsOn_);
}

} // namespace stellhof
