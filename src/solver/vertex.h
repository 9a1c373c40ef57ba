// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid.h"
#include "model/tcase.h"

#include <array>
#include <cstdint>

namespace stellhof {

// What a search reads of the working case, taken once when it starts, so
// that a level change during the search cannot change the rules under it.
struct SearchCase {
    std::int32_t VehicleCount = 0;
    std::int32_t Target = 0;
    std::int32_t GoalCol = 0;
    std::int32_t GoalRow = 0;
    std::array<std::uint8_t, MaxVehicles + 1> Dir{};  // by vehicle number
    std::array<std::uint8_t, MaxVehicles + 1> Size{}; // by vehicle number

    static SearchCase From(const TCase& board);
};

// The position a search is expanding and how many new positions it has
// given so far. The step to each of them is kept with the new position
// itself (SearchNode), where the way is read back from, so the vertex does
// not list them.
struct Tvertex {
    stellhof::Grid Grid;
    std::int16_t SuccCount = 0;
};

void CopyVertex(Tvertex& dest, const Tvertex& source);

// First cell of vehicle n in storage order (left or top cell), or (0, 0).
Cell FindVehicle(int n, const Grid& grid);

} // namespace stellhof
