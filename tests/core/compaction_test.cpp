// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/compaction.h"

#include <gtest/gtest.h>

using namespace stellhof;

namespace {

// Vehicle 1 horizontal, vehicle 2 vertical, both cars.
struct TwoCars {
    SearchCase Case;
    Grid Start;

    // Each cell is the left or upper end of its car: a = {1,1} fills (1,1) and (2,1), b = {4,2}
    // fills (4,2) and (4,3). Nothing here checks for overlap, so callers choose cells that keep
    // the cars apart.
    TwoCars(Cell a, Cell b)
    {
        Case.VehicleCount = 2;
        Case.Dir[1] = DirRight;
        Case.Dir[2] = DirDown;
        Case.Size[1] = Case.Size[2] = 2;
        Start.Set(a.Col, a.Row, 1);
        Start.Set(a.Col + 1, a.Row, 1);
        Start.Set(b.Col, b.Row, 2);
        Start.Set(b.Col, b.Row + 1, 2);
    }
};

} // namespace

TEST(Compaction, CanMoveAndApplyMove)
{
    // A ends in column 2, so four cells are free to its right: AR4 fits and AR5 does not. B on
    // rows 2 and 3 has one free cell above and three below. CR1 names a third vehicle, which a
    // board of two does not have.
    const TwoCars board({1, 1}, {4, 2});
    const struct {
        const char* Move;
        bool Can;
    } rows[] = {{"AR4", true}, {"AR5", false}, {"AL1", false}, {"AR0", true}, {"BU1", true}, {"BU2", false},
                {"BD3", true}, {"BD4", false}, {"CR1", false}, {"AX9", true}, {"AR:", true}};
    for (const auto& r : rows)
        EXPECT_EQ(CanMove(r.Move, board.Start, board.Case), r.Can) << r.Move;

    Grid g = board.Start;
    EXPECT_TRUE(ApplyMove("AR2", g, board.Case));
    EXPECT_EQ(FindVehicle(1, g), (Cell{3, 1}));
    EXPECT_EQ(g.At(1, 1), 0);
    EXPECT_EQ(g.At(4, 1), 1);
    // The move that fitted on the start board fails now: A stands on columns 3 and 4, with two
    // cells left.
    EXPECT_FALSE(ApplyMove("AR4", g, board.Case));
    EXPECT_TRUE(ApplyMove("BD3", g, board.Case));
    EXPECT_EQ(FindVehicle(2, g), (Cell{4, 5}));
    EXPECT_EQ(g.At(4, 2), 0);
}

TEST(Compaction, JoinsAcrossTheMoveBetween)
{
    struct Row {
        Cell A, B;
        MoveList Before, After;
    };
    // In the first row A's first step can wait, since BD1 does not need its cell. In the blocked
    // row neither order works: after BU1, B on (3,1) stops AR2, and after AR2, A on (3,1) stops
    // BU1.
    const Row rows[] = {
        {{1, 1}, {4, 2}, {"AR1", "BD1", "AR1"}, {"BD1", "AR2"}},
        {{1, 2}, {1, 3}, {"AR1", "BU1", "AR1"}, {"AR2", "BU1"}}, // BU1 waits for A
        // After the joined move is put first, the pass goes on after it:
        // the joined move is not joined again with the move behind.
        {{1, 2}, {1, 3}, {"AR1", "BU1", "AR1", "AR1"}, {"AR2", "BU1", "AR1"}},
        {{1, 1}, {6, 5}, {"AR1", "AR1", "AR1"}, {"AR1", "AR2"}},
        {{1, 1}, {6, 5}, {"AR1", "AR1", "AR1", "AR1"}, {"AR2", "AR2"}},
        {{1, 1}, {3, 2}, {"AR1", "BU1", "AR1"}, {"AR1", "BU1", "AR1"}}, // B blocks A's second step
        {{1, 1}, {4, 2}, {"AR1", "BD1"}, {"AR1", "BD1"}},
    };
    // Taken by value, because OptimizeSolution edits the list in place while rows is const.
    for (Row r : rows) {
        const TwoCars board(r.A, r.B);
        const MoveList before = r.Before;
        OptimizeSolution(r.Before, board.Start, board.Case);
        EXPECT_EQ(r.Before, r.After) << ::testing::PrintToString(before);
    }
}
