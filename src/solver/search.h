#pragma once

#include "play/moves.h"
#include "solver/visited.h"

#include <cstdint>
#include <functional>
#include <string>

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

// Breadth-first search over single-cell steps from the board's position to
// the target on its goal. On success the result list is replaced by the
// merged moves of the way (not yet compacted); otherwise it is untouched.
void Solve(const TCase& board, SolverFlags& flags, const SolverHooks& hooks, MoveList& result,
           SearchStats* stats = nullptr);

// Same from a given grid, for tools that search positions of their own.
// A limit above 0 ends the search (as an abort) once it has stored more
// keys; tools that read arbitrary level text need it, the game does not.
void SolveFrom(const SearchCase& sc, const Grid& start, SolverFlags& flags, const SolverHooks& hooks, MoveList& result,
               SearchStats* stats = nullptr, std::size_t keyLimit = 0);

} // namespace stellhof
