// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid.h"

#include <cstdint>
#include <functional>

namespace stellhof {

class TPlay;

// The pointer's pixels turned into the game's cells: a press takes the
// vehicle under it, each move more than 5 pixels from where the drag last
// acted drives it to the cell under the vehicle's centre, the release puts
// it down. Positions are in board pixels.
class TPointerDrag {
public:
    explicit TPointerDrag(TPlay& game) : Game_(game) {}

    // Puts the pointer on a point of the board; false where the platform
    // does not let a program move it.
    using Warp = std::function<bool(int x, int y)>;

    // The pointer is put on the taken vehicle's centre where warp can; else
    // the drag keeps the distance between the press and the centre.
    void Press(int x, int y, const Warp& warp);
    void Follow(int x, int y); // the pointer moved to (x, y)
    void Release();

    // The vehicle whose picture holds (x, y): left and top edges in, right
    // and bottom out; 0 for none.
    std::int32_t VehicleAt(int x, int y) const;

private:
    TPlay& Game_;
    int LastX_ = 0; // where the drag last acted
    int LastY_ = 0;
    int GrabX_ = 0; // pointer minus the vehicle's centre at the press
    int GrabY_ = 0;
};

} // namespace stellhof
