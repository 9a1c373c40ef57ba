// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: a drag in cells. A vehicle is taken, driven along its own axis
// cell by cell, and put down, where the counters count it.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"

namespace stellhof {

std::int32_t TPlay::HeldVehicle() const
{
    return Mode_ == PlayMode::Dragging || Mode_ == PlayMode::PlayingBack ? CarNo_ : 0;
}

bool TPlay::TakeVehicle(std::int32_t k)
{
    // The board takes no input while a solution plays or a search runs.
    if (Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching || !Ready())
        return false;
    // A vehicle taken while another is still held (its release was never
    // seen) ends that drag first, so its steps are counted once.
    PutDownVehicle();
    if (k < 1 || k > Board_.VehicleCount || !Board_.Vehicle(k).OnBoard)
        return false;
    CarNo_ = k;
    SetMode(PlayMode::Dragging);
    Drag_.StepsAtDown = Steps_;
    Drag_.CarMovesAtDown = CarMoves_;
    SetButtons(true, ActionsOn_);
    return true;
}

std::int32_t TPlay::DriveVehicle(std::uint8_t dir, std::int32_t cells)
{
    if (Mode_ != PlayMode::Dragging || cells <= 0)
        return 0;
    const Tvehicle& v = Board_.Vehicle(CarNo_);
    if (IsHorizontal(dir) != IsHorizontal(v.Dir))
        return 0; // across its axis a vehicle does not move
    const bool back = dir == DirLeft || dir == DirUp;
    bool& blocked = back ? Drag_.BlockedBack : Drag_.BlockedFwd;
    bool& opposite = back ? Drag_.BlockedFwd : Drag_.BlockedBack;
    // Every cell on the way must be free: a vehicle never jumps over
    // another one, however fast the pointer moves.
    std::int32_t moved = 0; // known before the completion ends the drag and its flags
    if (blocked || !CanSlide(Board_.Grid, FootprintOf(v), dir, cells)) {
        blocked = true;
    } else {
        moved = cells;
        // Cell by cell, so that every step is drawn where it is made.
        for (int left = cells; left > 0; --left) {
            MoveOneCell(dir, true); // fits: the way was found free
            opposite = false;
            if (RecordStep(Moves_, Move::Step(CarNo_, dir).Text()))
                Steps_ -= 2; // the step taken back and this one both vanish
        }
    }
    if (Board_.Solved)
        CaseSolved(false);
    return moved;
}

void TPlay::PutDownVehicle()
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
            Screen_.Announce(PutDownWords(CarMoves_, Steps_));
        else if (Steps_ != drag.StepsAtDown)
            Screen_.Announce(CountersWords(CarMoves_, Steps_));
    }
    if (LeavesOnRelease(Board_, CarNo_))
        VehicleLeaves(false);
    if (Steps_ > 0)
        SetButtons(true, ActionsOn_);
}

} // namespace stellhof
