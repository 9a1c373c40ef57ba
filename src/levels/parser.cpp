// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/parser.h"

#include "levels/builtin.h"

#include "levels/utf8.h"
#include "model/colours.h"
#include "model/tcase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace stellhof {
namespace {

// Turns level text into checked cases. The readers work on one shared string: each NextToken or
// NextInt call cuts a field off the front of the line, so the order of calls is the order of the
// fields. LoadCases collects a case line and the vehicle lines after it, and Validate then places
// the vehicles on the board; a case that fails there is dropped whole. CaseLinesOf walks the text
// on its own and hands back the raw lines of one case, without validating them.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ',' || IsBlank(c); }

// Goal of the target: where its first cell touches the exit side.
Cell GoalOf(const Tvehicle& target, std::uint8_t exitDir)
{
    // Columns and rows count from 1, so this is the last start at which the whole vehicle is still
    // on the board: with size 2 it is BoardCells - 1, covering that cell and BoardCells.
    const int far = BoardCells + 1 - target.Size;
    switch (exitDir) {
    case DirLeft: return {1, target.Row};
    case DirRight: return {far, target.Row};
    case DirUp: return {target.Col, 1};
    default: return {target.Col, far};
    }
}

// Reads one vehicle line (its first field already taken) into vehicle v.
void ReadVehicle(std::string& line, const std::string& first, TCase& c, int number)
{
    Tvehicle& v = c.Vehicle(number);
    // NextInt eats the string it reads, so the field already taken is parsed from a copy and line
    // still begins at the row.
    std::string colField = first;
    v.Col = NextInt(colField);
    v.Row = NextInt(line);

    std::string token;
    NextToken(line, token);
    ApplyDirection(UpperAscii(token), v.Dir);

    // The size is one byte: taken modulo 256, so -999 becomes 25.
    v.Size = static_cast<std::uint8_t>(static_cast<std::uint32_t>(NextInt(line)) & 0xFFu);

    NextToken(line, token);
    v.Color = ColourByName(UpperAscii(token));
    v.Shape = 2;
    v.BrushStyle = 0;

    // Text left after the colour marks the target. A later line of this kind in the same case
    // replaces the earlier target, and an unknown exit field means right.
    if (!line.empty()) {
        c.Target = number;
        NextToken(line, token);
        c.ExitDir = ExitByField(UpperAscii(token));
    }
}

// Places every vehicle of c; false when one does not fit, covers no cell or
// the case has more vehicle lines than slots.
bool Validate(TCase& c, bool overfull)
{
    if (overfull)
        return false;
    c.ClearBoard();
    for (int k = 1; k <= c.VehicleCount; ++k) {
        const Tvehicle& v = c.Vehicle(k);
        // Size 0 can come from the byte cut in ReadVehicle, as for 256. The goal below is worked
        // out only for a vehicle that has been placed.
        if (v.Size == 0 || !c.PlaceVehicle(k, false))
            return false;
        if (k == c.Target) {
            const Cell goal = GoalOf(v, c.ExitDir);
            c.GoalCol = goal.Col;
            c.GoalRow = goal.Row;
        }
    }
    return true;
}

} // namespace

// token is cleared before line is read, so the two must be different strings.
void NextToken(std::string& line, std::string& token)
{
    token.clear();
    if (line.empty())
        return;
    // This comma is a sentinel: both scans below run without a bounds check and stop at it at the
    // latest.
    if (line.back() != ',')
        line.push_back(',');
    std::size_t start = 0;
    while (IsBlank(line[start]))
        ++start; // stops at the final "," at the latest
    if (line[start] == ',')
        return; // the empty field stays, with its blanks
    line.erase(0, start);
    std::size_t end = 0;
    while (!IsSeparator(line[end]))
        ++end;
    token.assign(line, 0, end);
    // Exactly one separator goes with the field. "1, 2" leaves " 2,", whose blank the next call
    // skips; "1 ,2" leaves ",2,", which reads as an empty field.
    line.erase(0, end + 1);
}

std::int32_t NextInt(std::string& line)
{
    std::string token;
    NextToken(line, token);
    if (token.empty())
        return NotANumber;
    std::size_t i = 0;
    const bool negative = token[0] == '-';
    if (token[0] == '+' || negative)
        i = 1;
    if (i == token.size())
        return NotANumber;
    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9')
            return NotANumber;
        value = value * 10 + (c - '0');
        // The limit is one above INT32_MAX so that the digits of -2147483648 get through; the
        // range check after the sign refuses the same digits without a minus. Stopping here also
        // keeps value far from overflowing 64 bits, however long the field.
        if (value > std::int64_t{INT32_MAX} + 1)
            return NotANumber;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN)
        return NotANumber;
    return static_cast<std::int32_t>(value);
}

std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// Only the first letter counts, so "L" and "LEFT" do the same.
void ApplyDirection(std::string_view upperField, std::uint8_t& dir)
{
    if (!upperField.empty())
        DirOfLetter(upperField.front(), dir);
}

std::uint8_t ExitByField(std::string_view upperField)
{
    if (!upperField.empty()) {
        switch (upperField.front()) {
        case 'D': return DirDown;
        case 'L': return DirLeft;
        case 'U': return DirUp;
        default: break;
        }
    }
    return DirRight;
}

// The cut falls between characters, never inside a sequence: for "äöü" and 2, i goes 0, 2, 4 and
// the first four bytes are returned.
std::string CutToChars(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        if (chars == maxChars)
            return std::string(text.substr(0, i));
        const std::size_t length = Utf8SequenceLength(text, i);
        i += length == 0 ? 1 : length; // a stray byte is one character
    }
    return std::string(text);
}

void TCaseList::LoadCases(const std::vector<std::string>& caseLines)
{
    // Each case is validated as soon as its lines are read, and reading stops
    // at the last case the list can hold: memory stays bounded, whatever
    // the text.
    Items.clear();
    TCase current;
    bool open = false;
    bool overfull = false; // a 17th vehicle line was met
    const auto finish = [&] {
        if (open && Items.size() < MaxCases && Validate(current, overfull))
            Items.push_back(std::move(current));
        // current may have been moved from, so it must not be used again until a case line gives
        // it a fresh TCase.
        open = false;
    };

    std::string line;
    std::string first;
    for (const std::string& text : caseLines) {
        // The case line that completed the last item has already opened one more case; the size
        // test in finish keeps that one out.
        if (Items.size() == MaxCases)
            break;
        if (text.empty() || text.front() == ';')
            continue;
        line = text;
        NextToken(line, first);
        if (first.empty())
            continue;
        if (UpperAscii(first) == "CASE") {
            finish();
            current = TCase();
            open = true;
            overfull = false;
            std::string name;
            NextToken(line, name);
            current.CaseName = CutToChars(name, TCase::MaxNameChars);
            continue;
        }
        if (!open)
            continue;
        // The extra line is noted, not just skipped, so that Validate refuses the whole case
        // instead of keeping it with vehicles lacking.
        if (current.VehicleCount == MaxVehicles) {
            overfull = true;
            continue;
        }
        // Counted first, because vehicles are numbered from 1 and the new count is this one's
        // number.
        ++current.VehicleCount;
        ReadVehicle(line, first, current, current.VehicleCount);
    }
    finish();
}

TCaseList ParseLevelText(std::string_view text)
{
    TCaseList cases;
    cases.LoadCases(SplitLines(text));
    return cases;
}

std::vector<std::string> CaseLinesOf(std::string_view levelText, std::string_view name)
{
    std::vector<std::string> block;
    bool inCase = false;
    for (const std::string& line : SplitLines(levelText)) {
        if (line.empty() || line.front() == ';')
            continue;
        // Fields are taken from a copy, so the block gets the line as it was written.
        std::string rest = line;
        std::string first;
        NextToken(rest, first);
        if (UpperAscii(first) == "CASE") {
            // The block ends at the next case line, even one of the same name: the first match
            // wins.
            if (inCase)
                break;
            std::string caseName;
            NextToken(rest, caseName);
            // Compared exactly and with the uncut name, unlike CaseName, which LoadCases shortens
            // to MaxNameChars.
            inCase = caseName == name;
        }
        if (inCase)
            block.push_back(line);
    }
    return block;
}

} // namespace stellhof
