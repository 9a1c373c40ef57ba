// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/rules.h"

#include <cstdlib>
#include <limits>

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

} // namespace

std::int32_t NearestVehicle(const TCase& board, std::int32_t k, std::uint8_t dir)
{
    const HalfCells from = CentreOf(board.Vehicle(k));
    std::int32_t best = 0;
    int bestScore = std::numeric_limits<int>::max();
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
        const int score = ahead + 2 * (IsHorizontal(dir) ? std::abs(dy) : std::abs(dx));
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
