// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/pointer_drag.h"

#include "play/play.h"

#include <cstdlib>

namespace stellhof {

namespace {

// A move counts once the pointer is more than this many board pixels from
// where the drag last acted, on either axis.
constexpr int Threshold = 5;

} // namespace

std::int32_t TPointerDrag::VehicleAt(int x, int y) const
{
    const TCase& board = Game_.Board();
    for (int k = 1; k <= board.VehicleCount; ++k) {
        const Tvehicle& v = board.Vehicle(k);
        if (v.OnBoard && v.Bounds.Left <= x && x < v.Bounds.Right && v.Bounds.Top <= y && y < v.Bounds.Bottom)
            return k;
    }
    return 0;
}

void TPointerDrag::Press(int x, int y, const Warp& warp)
{
    // A press while a vehicle is still held (its release was never seen)
    // ends that drag first; what it let leave is no longer under the press.
    Game_.PutDownVehicle();
    const std::int32_t k = VehicleAt(x, y);
    if (k == 0 || !Game_.TakeVehicle(k))
        return;
    const Tvehicle& v = Game_.Board().Vehicle(k);
    LastX_ = CentreX(v.Bounds);
    LastY_ = CentreY(v.Bounds);
    const bool warped = warp && warp(LastX_, LastY_);
    GrabX_ = warped ? 0 : x - LastX_;
    GrabY_ = warped ? 0 : y - LastY_;
}

void TPointerDrag::Follow(int x, int y)
{
    if (!Game_.PointerHolds())
        return;
    x -= GrabX_;
    y -= GrabY_;
    if (std::abs(x - LastX_) <= Threshold && std::abs(y - LastY_) <= Threshold)
        return;
    LastX_ = x;
    LastY_ = y;
    const TCase& board = Game_.Board();
    const Tvehicle& v = board.Vehicle(Game_.HeldVehicle());
    // The cell under the vehicle's first cell, were its centre where the
    // pointer is.
    const Cell cell = board.Geometry.CellUnder(x - v.Width / 2, y - v.Height / 2);
    const bool horizontal = FootprintOf(v).Horizontal;
    const int target = horizontal ? cell.Col : cell.Row;
    const int old = horizontal ? v.Col : v.Row;
    if (target < 1 || target == old)
        return;
    const std::uint8_t dir = horizontal ? (target < old ? DirLeft : DirRight) : (target < old ? DirUp : DirDown);
    Game_.DriveVehicle(dir, std::abs(target - old));
}

void TPointerDrag::Release() { Game_.PutDownVehicle(); }

} // namespace stellhof
