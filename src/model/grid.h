// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace stellhof {

constexpr int BoardCells = 6;
constexpr int MaxVehicles = 16;

// Occupancy of the 6 x 6 board: 0 for an empty cell, else the vehicle
// number. Stored column by column, as the solver's key and copies expect.
struct Grid {
    std::array<std::uint8_t, std::size_t{BoardCells} * BoardCells> Cells{};

    static constexpr bool OnBoard(int col, int row)
    {
        return col >= 1 && col <= BoardCells && row >= 1 && row <= BoardCells;
    }
    static constexpr int Index(int col, int row) { return (col - 1) * BoardCells + (row - 1); }

    std::uint8_t At(int col, int row) const { return Cells[Index(col, row)]; }
    void Set(int col, int row, std::uint8_t value) { Cells[Index(col, row)] = value; }
    void Clear() { Cells.fill(0); }

    friend bool operator==(const Grid&, const Grid&) = default;
};

// Pixel geometry of the board, derived from its width.
struct Geometry {
    std::int32_t Pitch = 0;
    std::int32_t Gap = 0;
    std::int32_t Inner = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// A cell position (column, row); (0, 0) means "none".
struct Cell {
    int Col = 0;
    int Row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The unit step of a direction code (DirLeft, DirRight, DirUp, DirDown).
constexpr Cell StepOf(std::uint8_t dir)
{
    constexpr Cell steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return dir < 4 ? steps[dir] : Cell{};
}

// Whether a vehicle of size cells, whose first cell is first and which lies
// along dir's axis, can slide cells cells in dir: every cell its leading end
// passes is on the board and empty. The one answer of the rules, the
// compaction of solutions and the spoken board; the search and the level
// tools keep theirs in their own packed positions.
constexpr bool CanSlide(const Grid& grid, Cell first, int size, std::uint8_t dir, int cells)
{
    const Cell step = StepOf(dir);
    const bool ahead = step.Col + step.Row > 0;
    // The leading cell before the slide: the last cell going right or
    // down, the first going left or up.
    const Cell lead = ahead ? Cell{first.Col + step.Col * (size - 1), first.Row + step.Row * (size - 1)} : first;
    for (int i = 1; i <= cells; ++i) {
        const int col = lead.Col + step.Col * i;
        const int row = lead.Row + step.Row * i;
        if (!Grid::OnBoard(col, row) || grid.At(col, row) != 0)
            return false;
    }
    return true;
}

} // namespace stellhof
