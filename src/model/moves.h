// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// A move text is vehicle letter, direction letter, count digit: "AR1".
using MoveList = std::vector<std::string>;

// Char code addition of two counts: '2' and '3' give '5'.
char AddCounts(char first, char second);

// The one owner of move texts: every other place reads and writes them
// through Move. A text is read into its three characters and written back
// unchanged; merged moves count on past '9' by character code (ten is ':'),
// as the text has always held them.
struct Move {
    char Letter = 0;    // 'A' is vehicle 1
    char Direction = 0; // 'L', 'R', 'U' or 'D'
    char Count = '0';   // '1' is one cell

    // A character the text lacks reads as 0, a missing count as '0'.
    static Move Parse(std::string_view text);
    // Vehicle k moving cells cells in direction dir; Step is one cell.
    static Move Of(std::int32_t vehicle, std::uint8_t dir, std::int32_t cells);
    static Move Step(std::int32_t vehicle, std::uint8_t dir) { return Of(vehicle, dir, 1); }
    std::string Text() const { return {Letter, Direction, Count}; }

    std::int32_t Vehicle() const { return static_cast<unsigned char>(Letter) - 64; }
    std::int32_t Cells() const { return static_cast<unsigned char>(Count) - '0'; }
    // The direction code; false, and dir unchanged, where the letter names none.
    bool Way(std::uint8_t& dir) const;
    // The direction code of a move the game made, which always names one.
    std::uint8_t Dir() const;
    // The same move the other way ("L"/"R" and "U"/"D" swapped); a letter
    // that names no way stays.
    Move Inverse() const;
    // The same vehicle the same way: the two merge into one move.
    bool SameWay(const Move& other) const { return Letter == other.Letter && Direction == other.Direction; }
    Move MergedWith(const Move& other) const { return {Letter, Direction, AddCounts(Count, other.Count)}; }
    Move WithCells(std::int32_t cells) const { return {Letter, Direction, static_cast<char>('0' + cells)}; }
};

// Records a single step in the history: a step that takes back the last
// entry deletes it, any other is appended. True when it took one back.
bool RecordStep(MoveList& moves, std::string_view step);

// Whether the step text takes back the last entry of moves.
bool IsUndoOfLast(const MoveList& moves, std::string_view text);

// Merges neighbouring entries of one vehicle in one direction.
void CompactMoves(MoveList& moves);

// The readable lines of the move list: "Auto  1\t rechts 1".
std::vector<std::string> FormatMoves(const MoveList& source);

// The counters line: "  Autos: 0  Bewegungen: 0  ".
std::string CountersLine(std::int32_t carMoves, std::int32_t steps);

} // namespace stellhof
