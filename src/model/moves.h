// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// A move text is vehicle letter, direction letter, count digit: "AR1".
using MoveList = std::vector<std::string>;

// Splits a move text. Outputs that the text does not name stay unchanged:
// the direction for an unknown letter, the vehicle for an empty text; a
// missing or non-digit count reads as 0.
void ParseMove(std::string_view text, std::int32_t& vehicle, std::int32_t& count, std::uint8_t& dir);

// The same move the other way: "L"/"R" and "U"/"D" swapped.
std::string InverseMove(std::string_view text);

// The move text of one single-cell step: "AR1".
std::string StepText(int vehicle, std::uint8_t dir);

// Records a single step in the history: a step that takes back the last
// entry deletes it, any other is appended. True when it took one back.
bool RecordStep(MoveList& moves, std::string_view step);

// Whether the step text takes back the last entry of moves.
bool IsUndoOfLast(const MoveList& moves, std::string_view text);

// Count character of two merged counts, added code-wise.
char AddCounts(char first, char second);

// Merges neighbouring entries of one vehicle in one direction.
void CompactMoves(MoveList& moves);

// The readable lines of the move list: "Auto  1\t rechts 1".
std::vector<std::string> FormatMoves(const MoveList& source);

// The counters line: "  Autos: 0  Bewegungen: 0  ".
std::string CountersLine(std::int32_t carMoves, std::int32_t steps);

} // namespace stellhof
