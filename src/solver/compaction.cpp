// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/compaction.h"

namespace stellhof {
namespace {

// A move text read against a grid: the vehicle, where it stands, and the
// unit step of its direction ((0, 0) for a letter that names none).
struct ParsedMove {
    int Vehicle = 0;
    int Size = 0;
    Cell From;
    int Count = 0;
    Cell Step;
    std::uint8_t Dir = 0;
};

ParsedMove Parse(std::string_view text, const Grid& grid, const SearchCase& sc)
{
    ParsedMove m;
    const Move move = Move::Parse(text);
    m.Vehicle = text.empty() ? 0 : move.Vehicle();
    m.Count = move.Count >= '0' && move.Count <= '9' ? move.Cells() : 0; // a merged count past 9 moves nothing
    std::uint8_t dir = 0xFF;                                             // names no way
    move.Way(dir);
    if (m.Vehicle >= 1 && m.Vehicle <= MaxVehicles) {
        m.Size = sc.Size[static_cast<std::size_t>(m.Vehicle)];
        m.From = FindVehicle(m.Vehicle, grid);
    }
    m.Step = StepOf(dir); // (0, 0) for none
    m.Dir = dir;
    return m;
}

bool CanMoveParsed(const ParsedMove& m, const Grid& grid)
{
    if (m.Step == Cell{0, 0})
        return true;
    if (m.From == Cell{0, 0})
        return false;
    // As if it lay along the move's axis: the search's moves always do.
    return CanSlide(grid, {m.From, m.Size, IsHorizontal(m.Dir)}, m.Dir, m.Count);
}

} // namespace

bool CanMove(std::string_view text, const Grid& grid, const SearchCase& sc)
{
    return CanMoveParsed(Parse(text, grid, sc), grid);
}

bool ApplyMove(std::string_view text, Grid& grid, const SearchCase& sc)
{
    const ParsedMove m = Parse(text, grid, sc);
    if (!CanMoveParsed(m, grid))
        return false;
    const Cell step = m.Step;
    if (step == Cell{0, 0})
        return true;
    // A move along the wrong axis (never made by the search) must still
    // stay inside the grid.
    const auto setOnBoard = [&grid](Cell c, std::uint8_t value) {
        if (Grid::OnBoard(c.Col, c.Row))
            grid.Set(c.Col, c.Row, value);
    };
    const Footprint from{m.From, m.Size, IsHorizontal(m.Dir)};
    const Footprint to = from.Moved(m.Dir, m.Count);
    for (int i = 0; i < m.Size; ++i)
        setOnBoard(from.At(i), 0);
    for (int i = 0; i < m.Size; ++i)
        setOnBoard(to.At(i), static_cast<std::uint8_t>(m.Vehicle));
    return true;
}

void OptimizeSolution(MoveList& moves, const Grid& start, const SearchCase& sc)
{
    Grid g = start;
    std::size_t i = 0;
    while (moves.size() >= 3 && i <= moves.size() - 3) {
        bool joined = false;
        const Move a = Move::Parse(moves[i]);
        const Move c = Move::Parse(moves[i + 2]);
        if (moves[i].size() >= 3 && moves[i + 2].size() >= 3 && a.SameWay(c)) {
            const std::string joinedMove = c.MergedWith(a).Text();
            Grid t = g;
            const std::string b = moves[i + 1];
            if (CanMove(b, t, sc)) {
                // The move between first, then the joined move.
                ApplyMove(b, t, sc);
                if (CanMove(joinedMove, t, sc)) {
                    moves[i + 2] = joinedMove;
                    moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i));
                    joined = true;
                }
            } else if (CanMove(joinedMove, t, sc)) {
                // The joined move first, then the move between.
                ApplyMove(joinedMove, t, sc);
                if (CanMove(b, t, sc)) {
                    moves[i] = joinedMove;
                    moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i + 2));
                }
            }
        }
        if (!joined) {
            ApplyMove(moves[i], g, sc);
            ++i;
        }
    }
}

SolveReport SolveCase(const TCase& c, std::size_t keyLimit, SearchWorkspace* workspace)
{
    SolveReport report;
    SolverFlags flags;
    const SearchCase sc = SearchCase::From(c);
    SolveFrom(sc, c.Grid, flags, SolverHooks{}, report.Search, &report.Stats, keyLimit, workspace);
    report.Found = flags.Found;
    report.Moves = report.Search;
    if (report.Found)
        OptimizeSolution(report.Moves, c.Grid, sc);
    return report;
}

} // namespace stellhof
