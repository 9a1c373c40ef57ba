// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rules of play that the window applies, stated once and without a toolkit.

#include "model/moves.h"
#include "model/tcase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stellhof {

// A vehicle leaves the board through the exit in three places, each with a
// rule of its own; they differ on purpose and are kept as they are:
//
// - Released from a drag (LeavesOnRelease): any vehicle but the target whose
//   first cell stands on the goal and that lies in the exit's direction. It
//   has been pushed against the exit and is let go there.
// - A single step of a replay or a playback (LeavesOnStep): any vehicle but
//   the target whose step to the right brings its first cell onto the goal.
//   Only a step to the right: replayed moves are the history's and the
//   solver's, and both know only the exit on the right.
// - The search (solver/search.cpp): a vehicle numbered above the target that
//   drives right onto the cell after the goal. Its positions are those of
//   the built-in cases, whose exits are on the right.
bool LeavesOnRelease(const TCase& board, std::int32_t k);
bool LeavesOnStep(const TCase& board, std::int32_t k, std::uint8_t stepDir);

// The vehicle the keyboard moves to from vehicle k in direction dir: of
// those on the board that lie that way (a cell of theirs beyond k's edge
// in that direction), the nearest: the fewest cells from k's edge to its
// nearest cell beyond it, a cell aside counting twice a cell ahead; then
// the one more in line (fewer aside), then the lower number; 0 for none.
std::int32_t NearestVehicle(const TCase& board, std::int32_t k, std::uint8_t dir);

// The single steps a replayed move takes off the counter: its count twice,
// because its steps leave the history and their replay counted them again.
std::int32_t ReplayedStepsToUncount(std::string_view move);

// A playback that ends inside its solution keeps in the history only what
// it played: the moves before the one at index, and of that one the steps
// made (count less stepsNotMade), none if it made none.
void KeepPlayedMoves(MoveList& moves, std::size_t index, std::int32_t stepsNotMade);

} // namespace stellhof
