// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/moves.h"
#include "model/tcase.h"
#include "solver/search.h"
#include "solver/vertex.h"

#include <cstddef>
#include <string_view>

namespace stellhof {

// Whether the move text's vehicle can move its count of cells on grid.
bool CanMove(std::string_view text, const Grid& grid, const SearchCase& sc);

// Carries the move out on grid when CanMove allows it.
bool ApplyMove(std::string_view text, Grid& grid, const SearchCase& sc);

// One pass that joins two moves of one vehicle in one direction standing two
// entries apart, where the move between them can be made before or after
// the joined move. Replays moves from start, the position they begin at.
void OptimizeSolution(MoveList& moves, const Grid& start, const SearchCase& sc);

// A case searched from its start layout, and the way found compacted.
struct SolveReport {
    bool Found = false;
    SearchStats Stats;
    MoveList Search; // merged steps of the way
    MoveList Moves;  // after compaction
};

// Gives up after keyLimit stored keys (0: never). A workspace, when given,
// lends the search its memory (see SolveFrom).
SolveReport SolveCase(const TCase& c, std::size_t keyLimit = 0, SearchWorkspace* workspace = nullptr);

} // namespace stellhof
