// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/tcase.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace stellhof {

// A compact model of a case for measuring and generating puzzles: each
// vehicle keeps its line (row or column) and moves along it, so a position
// is one small number per vehicle, packed into 64 bits.
struct Piece {
    bool Horizontal = true;
    std::uint8_t Line = 0; // 0-based row (horizontal) or column (vertical)
    std::uint8_t Size = 2;
    bool CanLeave = false; // drives out when its head reaches the cell after the goal
};

constexpr std::uint8_t OffBoard = 7; // position of a vehicle that has left

struct Puzzle {
    std::vector<Piece> Pieces;       // index i is vehicle number i + 1
    int Target = -1;                 // index into Pieces, -1 for none
    int GoalPos = -1;                // 0-based position of the target at its goal
    int LeaveHead = -1;              // 0-based column a leaving vehicle's head reaches
    std::vector<std::uint8_t> Start; // 0-based position per piece

    static Puzzle FromCase(const TCase& c);
};

using State = std::uint64_t;

State Pack(const std::vector<std::uint8_t>& positions);
std::uint8_t PositionOf(State s, std::size_t piece);
State WithPosition(State s, std::size_t piece, std::uint8_t position);

// A state's slot in an open-addressing table: the bits mixed so that
// states that differ in one vehicle spread.
inline std::size_t StateHash(State s)
{
    s ^= s >> 33;
    s *= 0xff51afd7ed558ccdULL;
    s ^= s >> 33;
    return static_cast<std::size_t>(s);
}

// Flat open-addressing map from state to index. The empty mark is a value
// no state takes (16 pieces use 48 bits).
class StateIndex {
public:
    static constexpr State Empty = ~State{0};
    explicit StateIndex(std::size_t expected)
    {
        std::size_t capacity = 1024;
        while (capacity < expected * 2)
            capacity *= 2;
        Keys_.assign(capacity, Empty);
        Values_.resize(capacity);
    }
    // Index of s, inserting value when absent; second is true when inserted.
    std::pair<std::int32_t, bool> Insert(State s, std::int32_t value)
    {
        if ((Count_ + 1) * 2 > Keys_.size())
            Grow();
        std::size_t i = Hash(s) & (Keys_.size() - 1);
        while (Keys_[i] != Empty) {
            if (Keys_[i] == s)
                return {Values_[i], false};
            i = (i + 1) & (Keys_.size() - 1);
        }
        Keys_[i] = s;
        Values_[i] = value;
        ++Count_;
        return {value, true};
    }
    std::int32_t Find(State s) const
    {
        std::size_t i = Hash(s) & (Keys_.size() - 1);
        while (Keys_[i] != Empty) {
            if (Keys_[i] == s)
                return Values_[i];
            i = (i + 1) & (Keys_.size() - 1);
        }
        return -1;
    }

private:
    static std::size_t Hash(State s) { return StateHash(s); }
    void Grow()
    {
        std::vector<State> keys(Keys_.size() * 2, Empty);
        std::vector<std::int32_t> values(keys.size());
        for (std::size_t j = 0; j < Keys_.size(); ++j) {
            if (Keys_[j] == Empty)
                continue;
            std::size_t i = Hash(Keys_[j]) & (keys.size() - 1);
            while (keys[i] != Empty)
                i = (i + 1) & (keys.size() - 1);
            keys[i] = Keys_[j];
            values[i] = Values_[j];
        }
        Keys_.swap(keys);
        Values_.swap(values);
    }
    std::vector<State> Keys_;
    std::vector<std::int32_t> Values_;
    std::size_t Count_ = 0;
};

// The positions reachable from the start by single-cell steps, with the
// fewest vehicle moves from each to a goal position (-1: none reachable).
struct Component {
    std::vector<State> States;       // in the order first reached
    std::vector<std::int32_t> Moves; // fewest vehicle moves to a goal
    std::int32_t MostSteps = 0;      // most single-cell steps of any position
    bool Complete = true;            // false when the limit was reached or stopped
    bool Stopped = false;            // stop asked: States partial, Moves all -1
};

// Every position reachable from p's start, at most limit of them. A stop
// is looked at every few thousand positions, so that a generation waits
// for no whole search when it is asked to end.
Component Explore(const Puzzle& p, std::size_t limit, const std::stop_token& stop = {});

// Cells (bit row * 6 + col) that a piece covers at a position.
std::uint64_t PieceMask(const Piece& piece, std::uint8_t position);

// Occupancy bits (bit row * 6 + col) of a state.
std::uint64_t Occupancy(const Puzzle& p, State s);

struct CaseStats {
    std::int32_t Moves = -1;
    std::size_t Reachable = 0;
    bool Complete = true;
    std::int32_t MostSteps = 0;
};

CaseStats Measure(const TCase& c, std::size_t limit = 1'000'000);

// What a player is told a case needs at least: its fewest vehicle moves,
// NoSolution, or nothing where it has more positions than limit, too many
// to search while it is loaded.
constexpr int NoSolution = -1;
constexpr std::size_t FewestMovesLimit = 100'000;
std::optional<int> FewestMoves(const TCase& c, std::size_t limit = FewestMovesLimit);

// A canonical form of a position for comparing positions of different
// cases: the covered cells of each vehicle, the target marked, sorted.
std::vector<std::uint64_t> LayoutKey(const Puzzle& p, State s, bool mirrored);

} // namespace stellhof
