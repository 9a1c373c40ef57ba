// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/tcase.h"

namespace stellhof {

// Keeps each vehicle's record and the occupancy grid in step, the grid holding vehicle numbers and
// 0 for a free cell. A load copies both through assignCase, then PlaceVehicle rebuilds each
// vehicle's pixel bounds from Geometry, which must be set by then. A step changes Col or Row,
// calls PlaceVehicle and, if that succeeds, ClearCellBehind.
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
    // Set before the loop, which runs to it; entries past the new count keep their old data.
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

    const bool horizontal = IsHorizontal(v.Dir);
    const int dc = horizontal ? 1 : 0;
    const int dr = horizontal ? 0 : 1;
    // All cells are checked before any is written, so a refusal leaves grid and bounds untouched.
    for (int i = 0; i < v.Size; ++i) {
        const int c = v.Col + i * dc;
        const int r = v.Row + i * dr;
        if (!stellhof::Grid::OnBoard(c, r))
            return false;
        const int held = Grid.At(c, r);
        if (held != 0 && held != k)
            return false;
    }
    for (int i = 0; i < v.Size; ++i)
        Grid.Set(v.Col + i * dc, v.Row + i * dr, static_cast<std::uint8_t>(k));

    // With Pitch 100, Gap 6 and OffsetX 7, a horizontal vehicle of size 2 in column 3 spans 207 to
    // 401.
    const std::int32_t left = Geometry.OffsetX + (v.Col - 1) * Geometry.Pitch;
    const std::int32_t top = Geometry.OffsetY + (v.Row - 1) * Geometry.Pitch;
    const std::int32_t length = v.Size * Geometry.Pitch - Geometry.Gap;
    v.Width = horizontal ? length : Geometry.Inner;
    v.Height = horizontal ? Geometry.Inner : length;
    v.Bounds = {left, top, left + v.Width, top + v.Height};

    // Solved is only set here; assignCase and ClearBoard reset it.
    if (check && k == Target && v.Row == GoalRow && v.Col == GoalCol)
        Solved = true;
    return true;
}

void TCase::RemoveVehicle(int k)
{
    // Call this while OnBoard is still true, or the cells stay occupied.
    const Tvehicle& v = Vehicle(k);
    if (!v.OnBoard)
        return;
    const bool horizontal = IsHorizontal(v.Dir);
    for (int i = 0; i < v.Size; ++i) {
        const int c = horizontal ? v.Col + i : v.Col;
        const int r = horizontal ? v.Row : v.Row + i;
        if (stellhof::Grid::OnBoard(c, r))
            Grid.Set(c, r, 0);
    }
}

void TCase::ClearCellBehind(int k, std::uint8_t stepDir)
{
    const Tvehicle& v = Vehicle(k);
    Cell behind{0, 0};
    switch (stepDir) {
    // Size 2 stepping from column 4 to 3 leaves column 3 + 2 = 5.
    case DirLeft: behind = {v.Col + v.Size, v.Row}; break;
    case DirRight: behind = {v.Col - 1, v.Row}; break;
    case DirUp: behind = {v.Col, v.Row + v.Size}; break;
    case DirDown: behind = {v.Col, v.Row - 1}; break;
    default: break;
    }
    if (stellhof::Grid::OnBoard(behind.Col, behind.Row))
        Grid.Set(behind.Col, behind.Row, 0);
}

void TCase::ClearBoard()
{
    Grid.Clear();
    // Must run before assignCase changes VehicleCount, or pictures past a smaller count survive.
    for (int k = 1; k <= VehicleCount; ++k)
        Vehicle(k).Image.reset();
    Solved = false;
}

void TCase::ComputeGeometry(const Rect& rect, stellhof::Geometry& dest)
{
    // The width alone sets both axes: 600 gives Pitch 100, Gap 6, Inner 94.
    const std::int32_t w = rect.Right - rect.Left;
    dest.Pitch = w / 6;
    dest.Gap = w / 100;
    dest.Inner = dest.Pitch - dest.Gap;
    dest.OffsetX = dest.Gap + 1;
    dest.OffsetY = dest.Gap + 1;
}

} // namespace stellhof
