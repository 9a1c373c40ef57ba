// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/vertex.h"

namespace stellhof {

// Copies a case's rules into tables indexed by vehicle number, entry 0 staying zero, and locates
// vehicles by scanning a grid.
SearchCase SearchCase::From(const TCase& board)
{
    SearchCase sc;
    sc.VehicleCount = board.VehicleCount;
    sc.Target = board.Target;
    sc.GoalCol = board.GoalCol;
    sc.GoalRow = board.GoalRow;
    for (int n = 1; n <= MaxVehicles; ++n) {
        sc.Dir[static_cast<std::size_t>(n)] = board.Vehicle(n).Dir;
        sc.Size[static_cast<std::size_t>(n)] = board.Vehicle(n).Size;
    }
    return sc;
}

void CopyVertex(Tvertex& dest, const Tvertex& source) { dest = source; }

Cell FindVehicle(int n, const Grid& grid)
{
    // Cells lie column after column: with six to a side, index 8 gives column 2, row 3.
    for (int i = 0; i < BoardCells * BoardCells; ++i)
        if (grid.Cells[static_cast<std::size_t>(i)] == n)
            return {i / BoardCells + 1, i % BoardCells + 1};
    // Cannot be mistaken for a cell, since columns and rows count from 1.
    return {0, 0};
}

} // namespace stellhof
