// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/moves.h"

#include "model/vehicle.h"

#include <cassert>

namespace stellhof {

// Reads, builds, reverses and merges three-character move texts and keeps the move history as a
// list of them. RecordStep cancels a step against the last entry or appends it, while CompactMoves
// joins neighbours that go the same way. Both parse the texts into Move and compare or store what
// Text writes back.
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

Move Move::Of(std::int32_t vehicle, std::uint8_t dir, std::int32_t cells)
{
    return {VehicleLetter(vehicle), DirLetter(dir), static_cast<char>('0' + cells)};
}

bool Move::Way(std::uint8_t& dir) const { return DirOfLetter(Direction, dir); }

std::uint8_t Move::Dir() const
{
    std::uint8_t dir = DirLeft;
    [[maybe_unused]] const bool named = Way(dir);
    assert(named);
    return dir;
}

Move Move::Inverse() const
{
    std::uint8_t dir = 0;
    if (!Way(dir))
        return *this;
    // Indexed by direction code, so the order must follow the codes: left, right, up, down from 0
    // to 3.
    constexpr std::uint8_t opposite[] = {DirRight, DirLeft, DirDown, DirUp};
    return {Letter, DirLetter(opposite[dir]), Count};
}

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
    // The count has to match as well: "AL1" takes back a last entry "AR1", but not a merged "AR2".
    return !moves.empty() && moves.back() == Move::Parse(text).Inverse().Text();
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
        // Entries shorter than three characters stay as they are, since merging would write them
        // back with a count they never had.
        if (moves[current].size() >= 3 && moves[pos].size() >= 3 && head.SameWay(next)) {
            moves[current] = head.MergedWith(next).Text();
            // pos stays put, because the following entry moves into its place and is compared with
            // the merged one: "AR1", "AR1", "AR1" becomes "AR2", "AR1" and then "AR3". Thus
            // current is always the entry just before pos.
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
    for (const std::string& text : source) {
        const Move move = Move::Parse(text);
        const int n = text.empty() ? -64 : move.Vehicle();
        std::string line = "Auto ";
        // The extra blank lines up one-digit numbers with 10 to 16.
        if (n < 10)
            line += ' ';
        line += std::to_string(n);
        line += '\t';
        switch (move.Direction) {
        case 'L': line += " links "; break;
        case 'R': line += " rechts "; break;
        case 'U': line += " hoch "; break;
        case 'D': line += " runter "; break;
        default: break;
        }
        if (text.size() >= 3)
            line += move.Count;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CountersLine(std::int32_t carMoves, std::int32_t steps)
{
    return "  Autos: " + std::to_string(carMoves) + "  Bewegungen: " + std::to_string(steps) + "  ";
}

} // namespace stellhof
