// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/rules.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace stellhof {

namespace {

bool HeadOnGoal(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    return k != board.Target && v.Col == board.GoalCol && v.Row == board.GoalRow;
}

// How far apart two ranges of cells lie: 0 where they share a cell, 1
// where they touch.
int Apart(int from0, int from1, int to0, int to1) { return std::max({0, to0 - from1, from0 - to1}); }

// The cells of a vehicle along a direction, as positions counted that way
// (left and up count backwards), and across it.
struct Span {
    int Near, Far;
};

Span Along(const Footprint& f, std::uint8_t dir)
{
    const Cell last = f.Last();
    switch (dir) {
    case DirLeft: return {-last.Col, -f.First.Col};
    case DirRight: return {f.First.Col, last.Col};
    case DirUp: return {-last.Row, -f.First.Row};
    default: return {f.First.Row, last.Row};
    }
}

Span Across(const Footprint& f, std::uint8_t dir)
{
    const Cell last = f.Last();
    return IsHorizontal(dir) ? Span{f.First.Row, last.Row} : Span{f.First.Col, last.Col};
}

} // namespace

std::int32_t NearestVehicle(const TCase& board, std::int32_t k, std::uint8_t dir)
{
    const Footprint from = FootprintOf(board.Vehicle(k));
    const Span edge = Along(from, dir);
    const Span side = Across(from, dir);
    std::int32_t best = 0;
    std::pair<int, int> bestScore{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (int other = 1; other <= board.VehicleCount; ++other) {
        const Tvehicle& v = board.Vehicle(other);
        if (other == k || !v.OnBoard)
            continue;
        const Footprint to = FootprintOf(v);
        const Span there = Along(to, dir);
        if (there.Far <= edge.Far)
            continue; // no cell beyond k's edge: it does not lie that way
        // Cells ahead, from k's edge to the other's nearest cell beyond it,
        // and aside, between the two across that way; a cell aside counts
        // twice, so that what lies below is reached with Down before what
        // stands beside and reaches lower.
        const int ahead = std::max(there.Near, edge.Far + 1) - edge.Far;
        const Span across = Across(to, dir);
        const int aside = Apart(side.Near, side.Far, across.Near, across.Far);
        const std::pair<int, int> score{ahead + 2 * aside, aside};
        if (score < bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

bool LeavesOnRelease(const TCase& board, std::int32_t k)
{
    return HeadOnGoal(board, k) && board.Vehicle(k).Dir == board.ExitDir;
}

bool LeavesOnStep(const TCase& board, std::int32_t k, std::uint8_t stepDir)
{
    return HeadOnGoal(board, k) && stepDir == DirRight;
}

std::int32_t ReplayedStepsToUncount(std::string_view move)
{
    // Each replayed step was counted and so was the step it takes back.
    return 2 * Move::Parse(move).Cells();
}

void KeepPlayedMoves(MoveList& moves, std::size_t index, std::int32_t stepsNotMade)
{
    if (index >= moves.size())
        return;
    const Move move = Move::Parse(moves[index]);
    const std::int32_t made = move.Cells() - stepsNotMade;
    moves.resize(made > 0 ? index + 1 : index);
    if (made > 0)
        moves[index] = move.WithCells(made).Text();
}

} // namespace stellhof
