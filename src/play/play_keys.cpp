// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: playing with the keyboard. The keys say what a press, a move and a
// release of the pointer would; the rules of a drag decide.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"

namespace stellhof {

void TPlay::SetKeyVehicle(std::int32_t k)
{
    const std::int32_t onBoard = k >= 1 && k <= Board_.VehicleCount && Board_.Vehicle(k).OnBoard ? k : 0;
    if (onBoard == KeyVehicle_)
        return;
    KeyVehicle_ = onBoard;
    ShowKeyboard();
}

void TPlay::KeyToNearest(std::uint8_t dir)
{
    if (KeyHolds() || KeyVehicle_ == 0)
        return;
    const std::int32_t next = NearestVehicle(Board_, KeyVehicle_, dir);
    if (next != 0)
        SetKeyVehicle(next);
    else
        Announce(NoVehicleWords(dir));
}

void TPlay::KeyTakeOrPutDown()
{
    if (KeyHolds()) {
        FinishDrag();
        ShowKeyboard();
        return;
    }
    if (Mode_ == PlayMode::PlayingBack || Mode_ == PlayMode::Searching || !Ready() || KeyVehicle_ == 0)
        return;
    FinishDrag(); // a pointer's drag still open is released first
    if (KeyVehicle_ == 0)
        return; // that release let the vehicle leave; the keyboard moved on
    CarNo_ = KeyVehicle_;
    const Tvehicle& v = Board_.Vehicle(CarNo_);
    GrabVehicle(v.Bounds.Left + v.Width / 2, v.Bounds.Top + v.Height / 2, false);
    Drag_.ByKeyboard = true;
    ShowKeyboard();
    Announce(TakenWords(Board_, CarNo_));
}

void TPlay::KeyDrive(std::uint8_t dir)
{
    if (!KeyHolds())
        return;
    const Tvehicle& v = Board_.Vehicle(CarNo_);
    if (IsHorizontal(dir) != IsHorizontal(v.Dir)) {
        Announce(RefusedStepWords(Board_, CarNo_, dir)); // across its axis a vehicle does not move
        return;
    }
    const std::int32_t k = CarNo_;
    const int before = IsHorizontal(dir) ? v.Col : v.Row;
    // The pointer one cell beyond the vehicle's centre, wherever earlier
    // keys that were refused have left the drag's last point.
    const int pitch = Board_.Geometry.Pitch;
    const int x = v.Bounds.Left + v.Width / 2 + (dir == DirLeft ? -pitch : dir == DirRight ? pitch : 0);
    const int y = v.Bounds.Top + v.Height / 2 + (dir == DirUp ? -pitch : dir == DirDown ? pitch : 0);
    DragVehicle(x, y);
    // A step that solved the puzzle is followed by the message instead.
    if ((IsHorizontal(dir) ? v.Col : v.Row) == before)
        Announce(RefusedStepWords(Board_, k, dir));
    else if (!Board_.Solved)
        AnnounceStep(PlaceWords(Board_, k));
    if (!KeyHolds())
        ShowKeyboard(); // the puzzle was solved, which ends the drag
}

} // namespace stellhof
