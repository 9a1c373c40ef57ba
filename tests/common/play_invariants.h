// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the vehicles cover, and what must hold after every event of a
// monkey test, for the rules alone and for the window alike.

#include "play/play.h"
#include "solver/compaction.h"
#include "solver/vertex.h"

#include <string>

namespace stellhof::test {

// Calls visit(col, row, k) for every cell each vehicle on the board covers,
// as its own fields say (not the grid).
template <typename Visit> void ForEachVehicleCell(const TCase& b, Visit&& visit)
{
    for (int k = 1; k <= b.VehicleCount; ++k) {
        const Tvehicle& v = b.Vehicle(k);
        if (!v.OnBoard)
            continue;
        for (int i = 0; i < v.Size; ++i)
            visit(IsHorizontal(v.Dir) ? v.Col + i : v.Col, IsHorizontal(v.Dir) ? v.Row : v.Row + i, k);
    }
}

// The grid holds exactly the cells of the vehicles on the board.
inline bool GridMatchesVehicles(const TCase& b)
{
    Grid expected;
    bool fits = true;
    ForEachVehicleCell(b, [&](int c, int r, int k) {
        fits = fits && Grid::OnBoard(c, r) && expected.At(c, r) == 0;
        if (fits)
            expected.Set(c, r, static_cast<std::uint8_t>(k));
    });
    return fits && expected == b.Grid;
}

// Nothing has moved since the case was loaded.
inline bool IsFreshCase(const TPlay& p, const TCase& start)
{
    for (int k = 1; k <= p.Board().VehicleCount; ++k)
        if (!p.Board().Vehicle(k).OnBoard)
            return false;
    return p.Moves().empty() && p.Steps() == 0 && p.Board().Grid == start.Grid;
}

// Where only drags and undo have played since the case was loaded, the
// history counts the steps made and replays from the start to the board;
// empty where it does, else what differs.
inline std::string HistoryMismatch(const TPlay& p, const TCase& start)
{
    int counted = 0;
    for (const std::string& m : p.Moves())
        counted += Move::Parse(m).Cells();
    if (p.Steps() != counted)
        return "steps and history";
    Grid replay = start.Grid;
    const SearchCase sc = SearchCase::From(p.Board());
    for (const std::string& m : p.Moves())
        if (!ApplyMove(m, replay, sc))
            return "the history's move " + m + " does not fit";
    for (int k = 1; k <= p.Board().VehicleCount; ++k)
        if (p.Board().Vehicle(k).OnBoard && !(FindVehicle(k, replay) == FindVehicle(k, p.Board().Grid)))
            return "vehicle " + std::to_string(k) + " is not where the history puts it";
    return {};
}

} // namespace stellhof::test
