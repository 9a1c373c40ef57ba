// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/spoken_board.h"

#include "model/colours.h"
#include "model/moves.h"
#include "play/board_keys.h"

#include <array>
#include <string_view>
#include <vector>

namespace stellhof {

namespace {

std::string Numbers(const char* one, const char* many, int first, int size)
{
    if (size == 1)
        return std::string(one) + " " + std::to_string(first);
    return std::string(many) + " " + std::to_string(first) + (size == 2 ? " und " : " bis ") +
           std::to_string(first + size - 1);
}

bool CanStep(const TCase& b, const Tvehicle& v, std::uint8_t dir)
{
    return CanSlide(b.Grid, {v.Col, v.Row}, v.Size, dir, 1);
}

// Without an article: "rotes Auto" (neuter), "blauer Lastwagen".
std::string Kind(const Tvehicle& v)
{
    return std::string(ColourStem(v.Color)) + (v.Size <= 2 ? "es Auto" : "er Lastwagen");
}

std::string_view Way(std::uint8_t dir)
{
    switch (dir) {
    case DirLeft: return "nach links";
    case DirRight: return "nach rechts";
    case DirUp: return "nach oben";
    default: return "nach unten";
    }
}

std::string PlaceWordsAt(const Tvehicle& v, Cell first)
{
    const bool horizontal = IsHorizontal(v.Dir);
    return Numbers("Spalte", "Spalten", first.Col, horizontal ? v.Size : 1) + ", " +
           Numbers("Zeile", "Zeilen", first.Row, horizontal ? 1 : v.Size);
}

// Whether a move names a vehicle of board, a way (given in dir) and at
// least a cell: only such a move is said.
bool Sayable(const TCase& board, const Move& m, std::uint8_t& dir)
{
    return m.Vehicle() >= 1 && m.Vehicle() <= board.VehicleCount && DirOfLetter(m.Direction, dir) && m.Cells() >= 1;
}

// A move of v from first, named with its place so that vehicles of one
// colour and kind are told apart.
std::string MoveWordsFrom(const Tvehicle& v, Cell first, std::uint8_t dir, std::int32_t cells)
{
    return Kind(v) + ", " + PlaceWordsAt(v, first) + ", " + std::to_string(cells) +
           (cells == 1 ? " Feld " : " Felder ") + std::string(Way(dir));
}

} // namespace

std::string VehicleName(const TCase& board, std::int32_t k)
{
    std::string name = Kind(board.Vehicle(k));
    if (k == board.Target)
        name += ", Ziel";
    return name + ", " + PlaceWords(board, k);
}

std::string PlaceWords(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    return PlaceWordsAt(v, {v.Col, v.Row});
}

std::string VehicleDescription(const TCase& board, std::int32_t k, bool held)
{
    const Tvehicle& v = board.Vehicle(k);
    const bool horizontal = IsHorizontal(v.Dir);
    std::string text = horizontal ? "waagerecht" : "senkrecht";
    if (held)
        text += ", gehalten";
    std::vector<std::string_view> ways;
    for (const std::uint8_t dir : horizontal ? std::array{DirLeft, DirRight} : std::array{DirUp, DirDown})
        if (CanStep(board, v, dir))
            ways.push_back(Way(dir));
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

std::string BoardDescription(const TCase& board) { return "6 mal 6 Felder, " + ExitWords(board) + ". " + KeysHelp(); }

std::string ExitWords(const TCase& board)
{
    switch (board.ExitDir) {
    case DirLeft: return "Ausfahrt links in Zeile " + std::to_string(board.GoalRow);
    case DirRight: return "Ausfahrt rechts in Zeile " + std::to_string(board.GoalRow);
    case DirUp: return "Ausfahrt oben in Spalte " + std::to_string(board.GoalCol);
    default: return "Ausfahrt unten in Spalte " + std::to_string(board.GoalCol);
    }
}

std::string TakenWords(const TCase& board, std::int32_t k) { return Kind(board.Vehicle(k)) + " genommen"; }

std::string CountersWords(std::int32_t carMoves, std::int32_t steps)
{
    return "Autos: " + std::to_string(carMoves) + ", Bewegungen: " + std::to_string(steps);
}

std::string UndoneWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps)
{
    return "zurückgenommen: " + Kind(board.Vehicle(k)) + ", " + PlaceWords(board, k) + ", " +
           CountersWords(carMoves, steps);
}

std::string NothingToUndoWords() { return "nichts zurückzunehmen"; }

std::string SolvedWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps)
{
    return PlaceWords(board, k) + ", gelöst, " + CountersWords(carMoves, steps);
}

std::string PutDownWords(std::int32_t carMoves, std::int32_t steps)
{
    return "abgestellt, " + CountersWords(carMoves, steps);
}

std::string RefusedStepWords(const TCase& board, std::int32_t k, std::uint8_t dir)
{
    const Tvehicle& v = board.Vehicle(k);
    if (IsHorizontal(dir) != IsHorizontal(v.Dir))
        return IsHorizontal(v.Dir) ? "fährt nur waagerecht" : "fährt nur senkrecht";
    // On an empty board it could step: another vehicle stands in its way.
    return CanSlide(Grid{}, {v.Col, v.Row}, v.Size, dir, 1) ? "blockiert" : "Rand";
}

std::string NoVehicleWords(std::uint8_t dir) { return "kein Fahrzeug " + std::string(Way(dir)); }

std::string LeavesWords(const TCase& board, std::int32_t k) { return Kind(board.Vehicle(k)) + " fährt hinaus"; }

std::string MoveWords(const TCase& board, std::int32_t k, std::uint8_t dir, std::int32_t cells)
{
    const Tvehicle& v = board.Vehicle(k);
    return MoveWordsFrom(v, {v.Col, v.Row}, dir, cells);
}

std::vector<std::string> MoveListWords(const TCase& board, const MoveList& moves)
{
    // Where each vehicle stood before each move: from where it stands now,
    // the moves after it taken back.
    std::vector<Cell> places(static_cast<std::size_t>(board.VehicleCount) + 1);
    for (int k = 1; k <= board.VehicleCount; ++k)
        places[static_cast<std::size_t>(k)] = {board.Vehicle(k).Col, board.Vehicle(k).Row};
    std::vector<std::string> words(moves.size());
    for (std::size_t i = moves.size(); i-- > 0;) {
        const Move m = Move::Parse(moves[i]);
        std::uint8_t dir = 0;
        if (!Sayable(board, m, dir))
            continue;
        Cell& at = places[static_cast<std::size_t>(m.Vehicle())];
        at = {at.Col - StepOf(dir).Col * m.Cells(), at.Row - StepOf(dir).Row * m.Cells()};
        words[i] = MoveWordsFrom(board.Vehicle(m.Vehicle()), at, dir, m.Cells());
    }
    return words;
}

std::string MoveTextWords(const TCase& board, std::string_view move)
{
    const Move m = Move::Parse(move);
    std::uint8_t dir = 0;
    if (!Sayable(board, m, dir))
        return {};
    return MoveWords(board, m.Vehicle(), dir, m.Cells());
}

} // namespace stellhof
