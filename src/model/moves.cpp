// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/moves.h"

#include "model/vehicle.h"

namespace stellhof {

Move Move::Parse(std::string_view text)
{
    Move move;
    if (!text.empty())
        move.Letter = text[0];
    if (text.size() >= 2)
        move.Direction = text[1];
    if (text.size() >= 3)
        move.Count = text[2];
    return move;
}

void ParseMove(std::string_view text, std::int32_t& vehicle, std::int32_t& count, std::uint8_t& dir)
{
    const Move move = Move::Parse(text);
    if (!text.empty())
        vehicle = move.Vehicle();
    DirOfLetter(move.Direction, dir); // a missing letter, as an unknown one, leaves dir
    count = move.Count >= '0' && move.Count <= '9' ? move.Cells() : 0;
}

std::string InverseMove(std::string_view text)
{
    std::string inverse(text);
    if (inverse.size() >= 2) {
        switch (inverse[1]) {
        case 'L': inverse[1] = 'R'; break;
        case 'R': inverse[1] = 'L'; break;
        case 'U': inverse[1] = 'D'; break;
        case 'D': inverse[1] = 'U'; break;
        default: break;
        }
    }
    return inverse;
}

std::string StepText(int vehicle, std::uint8_t dir) { return {VehicleLetter(vehicle), DirLetter(dir), '1'}; }

bool RecordStep(MoveList& moves, std::string_view step)
{
    if (IsUndoOfLast(moves, step)) {
        moves.pop_back();
        return true;
    }
    moves.emplace_back(step);
    return false;
}

bool IsUndoOfLast(const MoveList& moves, std::string_view text)
{
    return !moves.empty() && moves.back() == InverseMove(text);
}

char AddCounts(char first, char second) { return static_cast<char>(static_cast<unsigned char>(first + second - '0')); }

void CompactMoves(MoveList& moves)
{
    if (moves.empty())
        return;
    std::size_t current = 0;
    for (std::size_t pos = 1; pos < moves.size();) {
        const Move head = Move::Parse(moves[current]);
        const Move next = Move::Parse(moves[pos]);
        if (moves[current].size() >= 3 && moves[pos].size() >= 3 && head.SameWay(next)) {
            moves[current] = head.MergedWith(next).Text();
            moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(pos));
        } else {
            current = pos++;
        }
    }
}

std::vector<std::string> FormatMoves(const MoveList& source)
{
    std::vector<std::string> lines;
    lines.reserve(source.size());
    for (const std::string& move : source) {
        const int n = move.empty() ? -64 : static_cast<unsigned char>(move[0]) - 64;
        std::string line = "Auto ";
        if (n < 10)
            line += ' ';
        line += std::to_string(n);
        line += '\t';
        const char dir = move.size() >= 2 ? move[1] : '\0';
        switch (dir) {
        case 'L': line += " links "; break;
        case 'R': line += " rechts "; break;
        case 'U': line += " hoch "; break;
        case 'D': line += " runter "; break;
        default: break;
        }
        if (move.size() >= 3)
            line += move[2];
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CountersLine(std::int32_t carMoves, std::int32_t steps)
{
    return "  Autos: " + std::to_string(carMoves) + "  Bewegungen: " + std::to_string(steps) + "  ";
}

} // namespace stellhof
