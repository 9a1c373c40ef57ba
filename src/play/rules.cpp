// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/rules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace stellhof {

namespace {

bool HeadOnGoal(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    return k != board.Target && v.Col == board.GoalCol && v.Row == board.GoalRow;
}

// A vehicle's centre in half cells, so that it stays a whole number.
struct HalfCells {
    int X;
    int Y;
};

HalfCells CentreOf(const Tvehicle& v)
{
    const int length = v.Size - 1;
    const bool horizontal = IsHorizontal(v.Dir);
    return {2 * v.Col + (horizontal ? length : 0), 2 * v.Row + (horizontal ? 0 : length)};
}

// The cells a vehicle covers, from its first column and row to its last.
struct Extent {
    int Col0, Col1, Row0, Row1;
};

Extent ExtentOf(const Tvehicle& v)
{
    const int length = v.Size - 1;
    const bool horizontal = IsHorizontal(v.Dir);
    return {v.Col, v.Col + (horizontal ? length : 0), v.Row, v.Row + (horizontal ? 0 : length)};
}

// How far apart two ranges of cells lie: 0 where they share a cell, 1
// where they touch.
int Apart(int from0, int from1, int to0, int to1) { return std::max({0, to0 - from1, from0 - to1}); }

} // namespace

std::int32_t NearestVehicle(const TCase& board, std::int32_t k, std::uint8_t dir)
{
    const HalfCells from = CentreOf(board.Vehicle(k));
    const Extent cells = ExtentOf(board.Vehicle(k));
    const bool horizontal = IsHorizontal(dir);
    std::int32_t best = 0;
    std::pair<int, int> bestScore{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (int other = 1; other <= board.VehicleCount; ++other) {
        const Tvehicle& v = board.Vehicle(other);
        if (other == k || !v.OnBoard)
            continue;
        const HalfCells to = CentreOf(v);
        const int dx = to.X - from.X;
        const int dy = to.Y - from.Y;
        const int ahead = dir == DirLeft ? -dx : dir == DirRight ? dx : dir == DirUp ? -dy : dy;
        if (ahead <= 0)
            continue;
        // First how near its cells come to the current vehicle's, then how
        // near its centre; a step aside counts twice a step ahead in both.
        const Extent there = ExtentOf(v);
        const int cols = Apart(cells.Col0, cells.Col1, there.Col0, there.Col1);
        const int rows = Apart(cells.Row0, cells.Row1, there.Row0, there.Row1);
        const int nearCells = horizontal ? cols + 2 * rows : rows + 2 * cols;
        const int nearCentre = ahead + 2 * (horizontal ? std::abs(dy) : std::abs(dx));
        const std::pair<int, int> score{nearCells, nearCentre};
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
