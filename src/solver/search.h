// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/moves.h"
#include "solver/visited.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stellhof {

// Flags shared between a search and the window's other handlers.
struct SolverFlags {
    bool Found = false; // the last search reached the goal
    bool Abort = false; // ends a running search at its next position
};

// The platform's part of a search; both do nothing unless set.
struct SolverHooks {
    std::function<void(bool busy)> SetBusyCursor;
    std::function<void()> ProcessMessages;
};

struct SearchStats {
    std::int64_t Expanded = 0;       // positions taken from the queue
    std::int64_t Keys = 0;           // keys stored in the visited table
    std::int32_t Steps = 0;          // single-cell steps of the way found
    std::int32_t MostSuccessors = 0; // most new successors of one position
    bool Limited = false;            // ended by the position limit, not by the queue
};

// A position the search has generated: its grid and key, and the step that
// led to it from its parent. The nodes double as the first-in, first-out
// queue and as the tree the way is read back from.
struct SearchNode {
    Grid Position;
    PackedKey Key = 0;
    std::uint32_t KeySum = 0; // the wrapping sum that KeyHash reduces
    std::int32_t Parent = -1;
    char Letter = 0;
    char Direction = 0;
};

// The memory of one search kept for the next: the window keeps one for its
// life, so that searching again allocates nothing. A search that needed
// more nodes than KeptNodes (3.7 MB of them) gives them back at its end:
// the built-in cases need at most 37,740 (Experte-7), but a position with
// vehicles driven out can need many more, and the memory of a rare big
// search should not stay with the game for the rest of its run.
struct SearchWorkspace {
    VisitedTable Visited;
    std::vector<SearchNode> Nodes;
    std::size_t KeptNodes = std::size_t{1} << 16;
};

// Breadth-first search over single-cell steps from a position of the case
// (the window's board as it stands, or a tool's start layout) to the target
// on its goal. On success the result list is replaced by the merged moves
// of the way (not yet compacted); otherwise it is untouched. A limit above
// 0 ends the search (as an abort) once it has stored more keys; tools that
// read arbitrary level text need it, the game does not. A workspace lends
// the search the memory of the one before.
void SolveFrom(const SearchCase& sc, const Grid& start, SolverFlags& flags, const SolverHooks& hooks, MoveList& result,
               SearchStats* stats = nullptr, std::size_t keyLimit = 0, SearchWorkspace* workspace = nullptr);

} // namespace stellhof
