// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/tcase.h"

namespace stellhof {

// Keeps the occupancy grid in step with the vehicles' fields: placing tests cells before writing
// the vehicle number, removing and stepping write zeros. Callers change Col and Row themselves, so
// RemoveVehicle has to run while they still name the old position, ClearCellBehind once they name
// the new one. PlaceVehicle takes pixel bounds from Geometry, which must be computed first.
void AssignVehicle(Tvehicle& dest, const Tvehicle& source)
{
    dest.Color = source.Color;
    dest.BrushStyle = source.BrushStyle;
    dest.Col = source.Col;
    dest.Row = source.Row;
    dest.Size = source.Size;
    dest.Shape = source.Shape;
    dest.Dir = source.Dir;
    dest.OnBoard = source.OnBoard;
    dest.Image.reset();
}

TCase::TCase()
{
    for (Tvehicle& v : Vehicles)
        v.OnBoard = true;
}

void TCase::assignCase(const TCase& source)
{
    // Geometry stays this case's own, and slots past VehicleCount keep their former contents.
    VehicleCount = source.VehicleCount;
    for (int k = 1; k <= VehicleCount; ++k)
        AssignVehicle(Vehicle(k), source.Vehicle(k));
    Target = source.Target;
    ExitDir = source.ExitDir;
    GoalCol = source.GoalCol;
    GoalRow = source.GoalRow;
    CaseName = source.CaseName;
    Grid = source.Grid;
    Solved = false;
}

bool TCase::PlaceVehicle(int k, bool check)
{
    Tvehicle& v = Vehicle(k);
    if (!v.OnBoard)
        return false;

    const Footprint f = FootprintOf(v);
    // All cells are tested before any is written, so a refused placement leaves the grid
    // unchanged. Accepting k itself lets a vehicle overlap its old cells after a step.
    for (int i = 0; i < f.Size; ++i) {
        const Cell c = f.At(i);
        if (!stellhof::Grid::OnBoard(c.Col, c.Row))
            return false;
        const int held = Grid.At(c.Col, c.Row);
        if (held != 0 && held != k)
            return false;
    }
    for (int i = 0; i < f.Size; ++i)
        Grid.Set(f.At(i).Col, f.At(i).Row, static_cast<std::uint8_t>(k));

    v.Bounds = Geometry.VehicleRect(f);
    v.Width = v.Bounds.Right - v.Bounds.Left;
    v.Height = v.Bounds.Bottom - v.Bounds.Top;

    if (check && k == Target && v.Row == GoalRow && v.Col == GoalCol)
        Solved = true;
    return true;
}

void TCase::RemoveVehicle(int k)
{
    const Tvehicle& v = Vehicle(k);
    if (!v.OnBoard)
        return;
    const Footprint f = FootprintOf(v);
    for (int i = 0; i < f.Size; ++i)
        if (const Cell c = f.At(i); stellhof::Grid::OnBoard(c.Col, c.Row))
            Grid.Set(c.Col, c.Row, 0);
}

void TCase::ClearCellBehind(int k, std::uint8_t stepDir)
{
    if (stepDir > DirDown)
        return;
    // The cell beyond the end it trails with, which it has just left.
    const std::uint8_t back = Opposite(stepDir);
    // Example: a vehicle of size 3 stepped right from column 2 now has Col 3; its trailing end is
    // 3, so column 2 is cleared.
    const Cell behind = FootprintOf(Vehicle(k)).Lead(back) + StepOf(back);
    if (stellhof::Grid::OnBoard(behind.Col, behind.Row))
        Grid.Set(behind.Col, behind.Row, 0);
}

void TCase::ClearBoard()
{
    Grid.Clear();
    for (int k = 1; k <= VehicleCount; ++k)
        Vehicle(k).Image.reset();
    Solved = false;
}

void TCase::ComputeGeometry(const Rect& rect, stellhof::Geometry& dest)
{
    const std::int32_t w = rect.Right - rect.Left;
    dest.Pitch = w / BoardCells;
    // Integer division: a width of 600 gives Pitch 100, Gap 6, Inner 94 and offsets 7.
    dest.Gap = w / 100;
    dest.Inner = dest.Pitch - dest.Gap;
    dest.OffsetX = dest.Gap + 1;
    dest.OffsetY = dest.Gap + 1;
}

} // namespace stellhof
