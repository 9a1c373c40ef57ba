// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/spoken_board.h"

#include "solver/explore.h"

#include "model/colours.h"
#include "model/moves.h"
#include "play/board_keys.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <vector>

namespace stellhof {

namespace {

// Expects size to be at least 1. The last number is first + size - 1, so first 3 and size 3 give
// "3 bis 5", while a pair is joined with "und", as in "3 und 4".
std::string Numbers(const char* one, const char* many, int first, int size)
{
    if (size == 1)
        return std::string(one) + " " + std::to_string(first);
    return std::string(many) + " " + std::to_string(first) + (size == 2 ? " und " : " bis ") +
           std::to_string(first + size - 1);
}

// Tests a slide of one cell on the grid as it stands now; FreeCells asks the same question for
// longer slides.
bool CanStep(const TCase& b, const Tvehicle& v, std::uint8_t dir) { return CanSlide(b.Grid, FootprintOf(v), dir, 1); }

// The two ways along vehicle v's axis, back first.
std::array<std::uint8_t, 2> WaysAlong(const Tvehicle& v)
{
    // Only the axis of v.Dir matters here, not which way along it the vehicle points. The order of
    // the result is the order in which VehicleDescription and BlockerWords speak.
    if (IsHorizontal(v.Dir))
        return {DirLeft, DirRight};
    return {DirUp, DirDown};
}

// Without an article: "rotes Auto" (neuter), "blauer Lastwagen".
std::string Kind(const Tvehicle& v) { return KindWords(v.Color, v.Size); }

// After "von": "vom roten Auto", "vom blauen Lastwagen".
std::string KindAfterVon(const Tvehicle& v) { return KindWords(v.Color, v.Size, WordCase::Dative); }

std::string Way(std::uint8_t dir) { return "nach " + std::string(DirWord(dir)); }

std::string PlaceWordsAt(const Footprint& f)
{
    // A vehicle covers its size along its own axis and a single cell across it: a horizontal one
    // of size 3 from column 3 in row 2 gives "Spalten 3 bis 5, Zeile 2".
    return Numbers("Spalte", "Spalten", f.First.Col, f.Horizontal ? f.Size : 1) + ", " +
           Numbers("Zeile", "Zeilen", f.First.Row, f.Horizontal ? 1 : f.Size);
}

// Whether a move names a vehicle of board, a way (given in dir) and at
// least a cell: only such a move is said.
bool Sayable(const TCase& board, const Move& m, std::uint8_t& dir)
{
    // The vehicle number is checked first, and callers rely on it before they use it as an index.
    // dir can be trusted only when the result is true; callers set it to 0 beforehand.
    return m.Vehicle() >= 1 && m.Vehicle() <= board.VehicleCount && DirOfLetter(m.Direction, dir) && m.Cells() >= 1;
}

// A move of v from first, named with its place so that vehicles of one
// colour and kind are told apart.
std::string MoveWordsFrom(const Tvehicle& v, Cell first, std::uint8_t dir, std::int32_t cells)
{
    // The place comes from first and not from v, because MoveListWords names places where the
    // vehicle stood earlier. Size and axis come from v, since a move changes neither.
    return Kind(v) + ", " + PlaceWordsAt({first, v.Size, IsHorizontal(v.Dir)}) + ", " + WayWords(dir, cells);
}

// A line's cells as the reading keys say them: each free cell, and each
// vehicle once with the stretch of the line it covers ("grauer Lastwagen
// Spalten 3 bis 5"), so that two vehicles of one kind that touch are two.
// at(i) is the vehicle on the line's i-th cell, 1 to BoardCells.
template <typename At> std::vector<std::string> LineCells(const TCase& board, const char* one, const char* many, At at)
{
    std::vector<std::string> cells;
    // The header has no increment: i advances at the end of the body by the length of the stretch
    // just read.
    for (int i = 1; i <= BoardCells;) {
        const std::uint8_t k = at(i);
        int size = 1;
        // The bound is tested before at(i + size), so at is never asked for a cell past the line.
        // Free cells (k == 0) are not joined: a line beginning 0, 0, 3, 3, 3, 0 gives "frei",
        // "frei", one entry for vehicle 3 with "3 bis 5", then "frei".
        while (k != 0 && i + size <= BoardCells && at(i + size) == k)
            ++size;
        cells.push_back(k == 0 ? "frei" : Kind(board.Vehicle(k)) + " " + Numbers(one, many, i, size));
        i += size;
    }
    return cells;
}

// A line of cells read from first to last, the exit named at the end it
// lies at.
std::string LineWords(const std::string& head, bool exitFirst, bool exitLast, std::vector<std::string> cells)
{
    // The cells are taken by value, so the exit can be added as one more entry without touching
    // the caller's list. With both flags false the line is read without an exit.
    if (exitFirst)
        cells.insert(cells.begin(), "Ausfahrt");
    if (exitLast)
        cells.emplace_back("Ausfahrt");
    std::string text = head + ":";
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += (i == 0 ? " " : ", ") + cells[i];
    return text;
}

std::string CellsWords(int cells) { return std::to_string(cells) + (cells == 1 ? " Feld" : " Felder"); }

// How many cells vehicle v can slide in dir.
int FreeCells(const TCase& board, const Tvehicle& v, std::uint8_t dir)
{
    int cells = 0;
    // Each pass tests the whole slide from where the vehicle stands, one cell longer than the last
    // that fitted. With two free cells it asks for 1, 2 and 3 and returns 2.
    while (CanSlide(board.Grid, FootprintOf(v), dir, cells + 1))
        ++cells;
    return cells;
}

} // namespace

std::string VehicleName(const TCase& board, std::int32_t k)
{
    // The mark for the target goes between kind and place, so it is heard before the numbers.
    std::string name = Kind(board.Vehicle(k));
    if (k == board.Target)
        name += ", Ziel";
    return name + ", " + PlaceWords(board, k);
}

std::string PlaceWords(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    return PlaceWordsAt(FootprintOf(v));
}

namespace {
// "vom blauen Lastwagen, Spalte 4, Zeilen 2 bis 4": what stands in a way.
std::string BlockingWords(const TCase& board, std::int32_t k)
{
    return KindAfterVon(board.Vehicle(k)) + ", " + PlaceWords(board, k);
}
} // namespace

std::string VehicleDescription(const TCase& board, std::int32_t k, bool held)
{
    const Tvehicle& v = board.Vehicle(k);
    const bool horizontal = IsHorizontal(v.Dir);
    std::string text = horizontal ? "waagerecht" : "senkrecht";
    if (held)
        text += ", gehalten";
    std::vector<std::string> ways;
    // Only a single step is tested each way, so the words tell whether the vehicle can move there,
    // not how far. BlockerWords gives the distance.
    for (const std::uint8_t dir : WaysAlong(v))
        if (CanStep(board, v, dir))
            ways.push_back(Way(dir));
    // Returning here guarantees that ways[0] exists below. There are at most two ways, so ways[0]
    // and ways[1] cover them all.
    if (ways.empty())
        return text + ", kann nicht fahren";
    text += ", kann ";
    text += ways[0];
    if (ways.size() > 1) {
        text += " und ";
        text += ways[1];
    }
    return text + " fahren";
}

std::string BoardDescription(const TCase& board)
{
    const std::string cells = std::to_string(BoardCells);
    return cells + " mal " + cells + " Felder, " + ExitWords(board) + ". " + KeysHelp();
}

std::string ExitWords(const TCase& board)
{
    const bool side = IsHorizontal(board.ExitDir); // on a side: a row; at the top or bottom: a column
    return "Ausfahrt " + std::string(DirWord(board.ExitDir)) + (side ? " in Zeile " : " in Spalte ") +
           std::to_string(side ? board.GoalRow : board.GoalCol);
}

std::string TakenWords(const TCase& board, std::int32_t k) { return Kind(board.Vehicle(k)) + " genommen"; }

std::string CountersWords(std::int32_t carMoves, std::int32_t steps)
{
    return "Autos: " + std::to_string(carMoves) + ", Bewegungen: " + std::to_string(steps);
}

std::string UndoneWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps)
{
    // The place is read from the board at the time of the call, so the vehicle must already be
    // back for the words to name where it returned to.
    return "zurückgenommen: " + Kind(board.Vehicle(k)) + ", " + PlaceWords(board, k) + ", " +
           CountersWords(carMoves, steps);
}

std::string NothingToUndoWords() { return "nichts zurückzunehmen"; }

std::string SolvedWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps)
{
    return PlaceWords(board, k) + ", gelöst, " + CountersWords(carMoves, steps);
}

namespace {
// The two forms differ only in the plural, "Züge" here and "Zügen" after "mit". Zero takes the
// plural in both.
std::string Moves(int n) { return std::to_string(n) + (n == 1 ? " Zug" : " Züge"); }
std::string MovesDative(int n) { return std::to_string(n) + (n == 1 ? " Zug" : " Zügen"); }
} // namespace

std::string FewestMovesLine(std::optional<int> fewest)
{
    // No value means the count is not known; NoSolution is a known result. The empty case must be
    // tested first, because the lines below read the value.
    if (!fewest)
        return "Kürzeste Lösung: nicht ermittelt";
    if (*fewest == NoSolution)
        return "Keine Lösung";
    return "Kürzeste Lösung: " + Moves(*fewest);
}

std::string SolvedComparedLine(std::int32_t carMoves, std::optional<int> fewest)
{
    const std::string solved = "Gelöst mit " + MovesDative(carMoves);
    // Without a count, or with a negative one, there is nothing to compare with, and only the
    // player's own moves are told.
    if (!fewest || *fewest < 0)
        return solved;
    // With 12 moves against a fewest of 10 the comparison below is spoken; 10 or less against 10
    // earns the praise.
    if (carMoves <= *fewest)
        return solved + ", so wenigen wie möglich";
    return solved + ", die kürzeste Lösung braucht " + std::to_string(*fewest);
}

std::string PutDownWords(std::int32_t carMoves, std::int32_t steps)
{
    return "abgestellt, " + CountersWords(carMoves, steps);
}

std::string RefusedStepWords(const TCase& board, std::int32_t k, std::uint8_t dir)
{
    const Tvehicle& v = board.Vehicle(k);
    // The axis is checked first: a step across it is refused whatever stands there, and the cell
    // looked up below only explains a refusal along the axis.
    if (IsHorizontal(dir) != IsHorizontal(v.Dir))
        return IsHorizontal(v.Dir) ? "fährt nur waagerecht" : "fährt nur senkrecht";
    // The cell just past the end that leads in dir: for a vehicle on columns 3 to 5 pushed right,
    // column 6 of the same row.
    const Cell ahead = FootprintOf(v).Lead(dir) + StepOf(dir);
    // This has to come before the grid is read, since a vehicle at the edge has no cell ahead of
    // it.
    if (!Grid::OnBoard(ahead.Col, ahead.Row))
        return "Rand";
    const std::uint8_t other = board.Grid.At(ahead.Col, ahead.Row);
    // 0 is no vehicle number, so a refusal with a free cell ahead gets the bare word instead of a
    // lookup of vehicle 0.
    return other == 0 ? "blockiert" : "blockiert " + BlockingWords(board, other);
}

std::string NoVehicleWords(std::uint8_t dir) { return "kein Fahrzeug " + Way(dir); }

std::string LeavesWords(const TCase& board, std::int32_t k) { return Kind(board.Vehicle(k)) + " fährt hinaus"; }

std::string WayWords(std::uint8_t dir, std::int32_t cells) { return CellsWords(cells) + " " + Way(dir); }

std::string MoveWords(const TCase& board, std::int32_t k, std::uint8_t dir, std::int32_t cells)
{
    // The starting place is where the vehicle stands now, so the words must be made before the
    // move is carried out, as ShowHint and BeginPlayedMove do.
    const Tvehicle& v = board.Vehicle(k);
    return MoveWordsFrom(v, {v.Col, v.Row}, dir, cells);
}

std::string RowWords(const TCase& board, int row)
{
    const std::vector<std::string> cells =
        LineCells(board, "Spalte", "Spalten", [&](int col) { return board.Grid.At(col, row); });
    // An exit at the top or bottom belongs to a column, so no row names it, even the one that
    // holds the goal cell. At most one of the two flags passed below is true.
    const bool exitRow = IsHorizontal(board.ExitDir) && board.GoalRow == row;
    return LineWords("Zeile " + std::to_string(row), exitRow && board.ExitDir == DirLeft,
                     exitRow && board.ExitDir == DirRight, cells);
}

std::string ColumnWords(const TCase& board, int col)
{
    const std::vector<std::string> cells =
        LineCells(board, "Zeile", "Zeilen", [&](int row) { return board.Grid.At(col, row); });
    // The mirror of RowWords: only an exit at the top or bottom is named, and only in the goal's
    // column.
    const bool exitColumn = !IsHorizontal(board.ExitDir) && board.GoalCol == col;
    return LineWords("Spalte " + std::to_string(col), exitColumn && board.ExitDir == DirUp,
                     exitColumn && board.ExitDir == DirDown, cells);
}

std::string BlockerWords(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    std::string text;
    for (const std::uint8_t dir : WaysAlong(v)) {
        const int free = FreeCells(board, v, dir);
        // The first cell the vehicle cannot reach. With its leading end on column 4 and two free
        // cells to the right, this is column 7.
        const Cell beyond = FootprintOf(v).Lead(dir) + StepOf(dir) * (free + 1);
        text += text.empty() ? "" : "; ";
        text += Way(dir);
        // The free cells are used up, so a cell still on the board is one that another vehicle
        // holds, and its number names the blocker.
        if (Grid::OnBoard(beyond.Col, beyond.Row)) {
            const std::uint8_t other = board.Grid.At(beyond.Col, beyond.Row);
            text +=
                (free == 0 ? "" : " " + CellsWords(free) + " frei, dann") + " blockiert " + BlockingWords(board, other);
        } else {
            // Only the target hears of the exit, and only in the exit's direction; for other
            // vehicles the same edge is "Rand".
            const bool exit = k == board.Target && dir == board.ExitDir;
            if (free == 0)
                text += exit ? " an der Ausfahrt" : " am Rand";
            else
                text += " " + CellsWords(free) + (exit ? " frei bis zur Ausfahrt" : " frei bis zum Rand");
        }
    }
    return text;
}

std::string ExitWayWords(const TCase& board)
{
    // The number is checked against the range before the vehicle is looked up. A target that is no
    // longer on the board counts as none.
    if (board.Target < 1 || board.Target > board.VehicleCount || !board.Vehicle(board.Target).OnBoard)
        return "kein Ziel";
    const Tvehicle& target = board.Vehicle(board.Target);
    // The cells from the target's leading end to the board's edge on the
    // exit's side, and the vehicles on them, each once, nearest first.
    int cells = 0;
    std::vector<std::uint8_t> inTheWay;
    const Cell step = StepOf(board.ExitDir);
    // The walk starts one cell beyond the leading end, so the target's own cells are neither
    // counted nor taken for an obstacle.
    for (Cell at = FootprintOf(target).Lead(board.ExitDir) + step; Grid::OnBoard(at.Col, at.Row); at = at + step) {
        ++cells;
        const std::uint8_t k = board.Grid.At(at.Col, at.Row);
        // A vehicle lying along the way covers several of these cells but is listed once. Occupied
        // cells still count: four cells ahead with one vehicle on two of them give "4 Felder" and
        // one blocker.
        if (k != 0 && std::find(inTheWay.begin(), inTheWay.end(), k) == inTheWay.end())
            inTheWay.push_back(k);
    }
    // Must be tested before the empty list, which is also empty when no cell is left to drive.
    if (cells == 0)
        return "Ziel an der Ausfahrt";
    if (inTheWay.empty())
        return "Weg zur Ausfahrt frei, " + CellsWords(cells);
    std::string text = "Weg zur Ausfahrt: " + CellsWords(cells) + ", blockiert ";
    for (std::size_t i = 0; i < inTheWay.size(); ++i)
        text += (i == 0 ? "" : "; ") + BlockingWords(board, inTheWay[i]);
    return text;
}

std::string FleetWords(const TCase& board)
{
    std::vector<std::int32_t> order;
    // Vehicles that have left are skipped, so the number spoken first is that of the vehicles
    // still on the board.
    for (std::int32_t k = 1; k <= board.VehicleCount; ++k)
        if (board.Vehicle(k).OnBoard)
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&board](std::int32_t a, std::int32_t b) {
        const Tvehicle& va = board.Vehicle(a);
        const Tvehicle& vb = board.Vehicle(b);
        // false sorts before true, so the target comes first; the others follow by row, then by
        // column, as the board is read.
        return std::make_tuple(a != board.Target, va.Row, va.Col) < std::make_tuple(b != board.Target, vb.Row, vb.Col);
    });
    std::string text = std::to_string(order.size()) + (order.size() == 1 ? " Fahrzeug:" : " Fahrzeuge:");
    for (std::size_t i = 0; i < order.size(); ++i)
        text += (i == 0 ? " " : "; ") + VehicleName(board, order[i]) +
                (IsHorizontal(board.Vehicle(order[i]).Dir) ? ", waagerecht" : ", senkrecht");
    return text;
}

std::string LevelWords(const TCase& board, const std::string& movesLine)
{
    return board.CaseName + ". " + ExitWords(board) + ". " + movesLine;
}

std::string SolvedAgainWords(std::int32_t carMoves, std::int32_t steps)
{
    return "schon gelöst, jeder Zug zeigt die Meldung wieder, bis eine neue Aufgabe gewählt ist, " +
           CountersWords(carMoves, steps);
}

std::string HintWords(const TCase& board, std::string_view move, bool place)
{
    const Move m = Move::Parse(move);
    std::uint8_t dir = 0;
    // A move that cannot be said gives an empty text, which TPlay::Announce drops without
    // speaking.
    if (!Sayable(board, m, dir))
        return {};
    return "Vorschlag: " + (place ? MoveWords(board, m.Vehicle(), dir, m.Cells()) : WayWords(dir, m.Cells()));
}

std::string NoHintWords(bool solved)
{
    return solved ? "kein Vorschlag, die Aufgabe ist gelöst" : "kein Vorschlag, keine Lösung gefunden";
}

std::vector<std::string> MoveListWords(const TCase& board, const MoveList& moves)
{
    // Where each vehicle stood before each move: from where it stands now,
    // the moves after it taken back.
    std::vector<Cell> places(static_cast<std::size_t>(board.VehicleCount) + 1);
    // The board must stand as it does after the last move of the list, because the places are
    // worked out backwards from it. Vehicles count from 1, so entry 0 stays unused.
    for (int k = 1; k <= board.VehicleCount; ++k)
        places[static_cast<std::size_t>(k)] = {board.Vehicle(k).Col, board.Vehicle(k).Row};
    std::vector<std::string> words(moves.size());
    // Counts down from the last move to index 0 with an unsigned index; an empty list never enters
    // the loop.
    for (std::size_t i = moves.size(); i-- > 0;) {
        const Move m = Move::Parse(moves[i]);
        std::uint8_t dir = 0;
        // The entry stays empty instead of being left out, so words[i] still belongs to moves[i].
        if (!Sayable(board, m, dir))
            continue;
        Cell& at = places[static_cast<std::size_t>(m.Vehicle())];
        // at is a reference, so the place taken back here carries over to the vehicle's earlier
        // moves. A vehicle now on column 5 after right 2, left 1 is put back to 6 for the second
        // move and to 4 for the first.
        at = at + StepOf(Opposite(dir)) * m.Cells();
        words[i] = MoveWordsFrom(board.Vehicle(m.Vehicle()), at, dir, m.Cells());
    }
    return words;
}

std::string MoveTextWords(const TCase& board, std::string_view move)
{
    const Move m = Move::Parse(move);
    std::uint8_t dir = 0;
    // Empty for a move that cannot be said, as in HintWords; the playback then goes on without
    // words for it.
    if (!Sayable(board, m, dir))
        return {};
    return MoveWords(board, m.Vehicle(), dir, m.Cells());
}

} // namespace stellhof
