// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/tcase.h"
#include "model/vehicle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// Value of a field that is not a number.
constexpr std::int32_t NotANumber = -999;
// A level text holds at most this many cases: entries carry two digits.
constexpr std::size_t MaxCases = 99;

// Takes the next field off line: fields end at ",", blank or tab. An empty
// field is never consumed, so every later call on the line yields "" too.
void NextToken(std::string& line, std::string& token);

// The next field read as an optionally signed decimal 32-bit integer, or
// NotANumber.
std::int32_t NextInt(std::string& line);

// Upper-cases "a" to "z" only, so UTF-8 names pass unchanged.
std::string UpperAscii(std::string_view text);

// Table lookups on fields that have been upper-cased (colours: ColourByName).
void ApplyDirection(std::string_view upperField, std::uint8_t& dir); // unchanged when unknown
std::uint8_t ExitByField(std::string_view upperField);               // right when unknown

// The valid cases of a level text.
TCaseList ParseLevelText(std::string_view text);

// The lines of the case named name in a level text: its case line and its
// vehicle lines, without comments; empty when the text has no such case.
std::vector<std::string> CaseLinesOf(std::string_view levelText, std::string_view name);

// Cuts a text to its first maxChars characters: UTF-8 sequences, and
// stray bytes that belong to none, count one each.
std::string CutToChars(std::string_view text, std::size_t maxChars);

} // namespace stellhof
