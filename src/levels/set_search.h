// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/visit_table.h"
#include "solver/explore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace stellhof {

// One vehicle set searched at once from all its solved positions: a
// breadth-first search over vehicle moves backwards, in which every
// position knows its component through a union of the components met. A
// component dies, and is searched no further, once it breaks a rule (too
// many positions, or too many single steps open in one of them).
// The target is p.Pieces[0], its goal at p.GoalPos; where the others start
// does not matter.
class SetSearch {
public:
    // Positions a search takes before the set is given up: a sparse set's
    // few huge components say little and cost much.
    static constexpr std::size_t MostWork = 300'000;
    // Positions a search takes between two looks at halted, so that a
    // generation asked to end waits for no whole search.
    static constexpr std::size_t HaltEvery = 2048;

    // The most moves a position of a living component needs, at most most;
    // -1 for none, or where the set took too much work or halted answered
    // true. With collect, the positions of living components from from to
    // most moves.
    int Score(const Puzzle& p, int most, const std::function<bool()>& halted, std::vector<State>* collect = nullptr,
              int from = 0);

private:
    void AddGoals(const Puzzle& p, std::size_t k, State s, std::uint64_t occupied);
    std::int32_t Find(std::int32_t c);
    std::int32_t Join(std::int32_t a, std::int32_t b);

    std::vector<std::array<std::uint64_t, OffBoard + 1>> Masks_;
    VisitTable Seen_;
    std::vector<State> States_;
    std::vector<std::int32_t> Moves_;
    std::vector<std::int32_t> Of_; // each position's component, as first met
    // Per component: the one it joined (itself while it leads), size, dead.
    std::vector<std::int32_t> Parent_;
    std::vector<std::size_t> Size_;
    std::vector<char> Dead_;
    bool Over_ = false;
};

} // namespace stellhof
