// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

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

// A cell position (column, row); (0, 0) means "none".
struct Cell {
    int Col = 0;
    int Row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend constexpr Cell operator+(Cell a, Cell b) { return {a.Col + b.Col, a.Row + b.Row}; }
    friend constexpr Cell operator*(Cell a, int n) { return {a.Col * n, a.Row * n}; }
};

// The unit step of a direction code (DirLeft, DirRight, DirUp, DirDown).
constexpr Cell StepOf(std::uint8_t dir)
{
    constexpr Cell steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return dir < 4 ? steps[dir] : Cell{};
}

// Whether dir goes right or down, the way columns and rows count up.
constexpr bool CountsUp(std::uint8_t dir) { return dir == DirRight || dir == DirDown; }

// The direction back.
constexpr std::uint8_t Opposite(std::uint8_t dir) { return static_cast<std::uint8_t>(dir ^ 1U); }

// Where a vehicle stands: its first cell (the left one of a horizontal
// vehicle, the top one of a vertical), its length and its axis. The one
// owner of the cells a vehicle covers: the model, the rules, the pointer,
// the spoken board, the compaction, the painting and the level tool ask it.
struct Footprint {
    Cell First;
    int Size = 0;
    bool Horizontal = true;

    // One cell along the axis.
    constexpr Cell Along() const { return Horizontal ? Cell{1, 0} : Cell{0, 1}; }
    // Its i-th cell from the first, 0 <= i < Size.
    constexpr Cell At(int i) const { return First + Along() * i; }
    constexpr Cell Last() const { return At(Size - 1); }
    // The cell it leads with going dir: its last going right or down, its
    // first going left or up.
    constexpr Cell Lead(std::uint8_t dir) const { return CountsUp(dir) ? Last() : First; }
    constexpr Footprint Moved(std::uint8_t dir, int cells) const
    {
        return {First + StepOf(dir) * cells, Size, Horizontal};
    }
    friend bool operator==(const Footprint&, const Footprint&) = default;
};

// Where vehicle v stands.
constexpr Footprint FootprintOf(const Tvehicle& v) { return {{v.Col, v.Row}, v.Size, IsHorizontal(v.Dir)}; }

// Pixel geometry of the board, derived from its width.
struct Geometry {
    std::int32_t Pitch = 0;
    std::int32_t Gap = 0;
    std::int32_t Inner = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;

    // A cell's square, the gap below and right of it left out.
    constexpr Rect CellRect(Cell c) const
    {
        const std::int32_t left = OffsetX + (c.Col - 1) * Pitch;
        const std::int32_t top = OffsetY + (c.Row - 1) * Pitch;
        return {left, top, left + Inner, top + Inner};
    }
    // A vehicle's picture: its cells and the gaps between them.
    constexpr Rect VehicleRect(const Footprint& f) const
    {
        const Rect first = CellRect(f.First);
        const Rect last = CellRect(f.Last());
        return {first.Left, first.Top, last.Right, last.Bottom};
    }
    // The cell (x, y) lies in, counted from the board's corner by whole
    // cells (truncated toward zero); (0, 0) off the board.
    constexpr Cell CellUnder(int x, int y) const
    {
        if (Pitch <= 0)
            return {0, 0};
        const Cell cell{x / Pitch + 1, y / Pitch + 1};
        if (cell.Col < 0 || cell.Col > BoardCells || cell.Row < 0 || cell.Row > BoardCells)
            return {0, 0};
        return cell;
    }
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The centre of a picture's rectangle.
constexpr std::int32_t CentreX(const Rect& r) { return r.Left + (r.Right - r.Left) / 2; }
constexpr std::int32_t CentreY(const Rect& r) { return r.Top + (r.Bottom - r.Top) / 2; }

// Whether a vehicle standing at f can slide cells cells in dir, which runs
// along its axis: every cell its leading end passes is on the board and
// empty. The one answer of the rules, the compaction of solutions and the
// spoken board; the search tests the cells of its own grid from the empty
// cells out, and the level tools their packed positions.
constexpr bool CanSlide(const Grid& grid, const Footprint& f, std::uint8_t dir, int cells)
{
    const Cell lead = f.Lead(dir);
    for (int i = 1; i <= cells; ++i) {
        const Cell c = lead + StepOf(dir) * i;
        if (!Grid::OnBoard(c.Col, c.Row) || grid.At(c.Col, c.Row) != 0)
            return false;
    }
    return true;
}

} // namespace stellhof
