// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"
#include "levels/builtin.h"
#include "levels/parser.h"
#include "model/colours.h"

#include <gtest/gtest.h>

using namespace stellhof;
using stellhof::test::Parse;

namespace {

// Follows level text on its way to cases: splitting into lines, taking fields off a line, looking
// up colours and directions, and keeping or dropping a case by what its lines hold. Tokens and the
// number tests work on a single line that gets shorter with each field taken. OneVehicle puts a
// vehicle line into a small level text, so that its effect shows in the parsed case. The larger
// tests parse whole texts and check which cases remain and in what order.
std::vector<std::string> Tokens(std::string line, int count)
{
    std::vector<std::string> tokens;
    std::string token;
    for (int i = 0; i < count; ++i) {
        // Takes the field off the front of line, so the loop needs no position of its own. Asking
        // past the end gives empty strings.
        NextToken(line, token);
        tokens.push_back(token);
    }
    return tokens;
}

using V = std::vector<std::string>;

// One case "T" whose first vehicle line is line; the board is otherwise empty.
TCaseList OneVehicle(const std::string& line) { return Parse("Case,T\n" + line + "\n"); }

} // namespace

TEST(NextToken, SplitsOnCommaBlankAndTab)
{
    EXPECT_EQ(Tokens("2,3,R,2,red,R", 7), (V{"2", "3", "R", "2", "red", "R", ""}));
    EXPECT_EQ(Tokens("2 3\t R  2,  red", 5), (V{"2", "3", "R", "2", "red"}));
    // The comma in front of an empty field stays in the line, so each later request stops at it
    // again: after "a" the rest is ",b", and b is never reached.
    EXPECT_EQ(Tokens("a,,b", 3), (V{"a", "", ""})) << "an empty field is never consumed";
    // The blank already ends the field, so the comma after it counts as the start of an empty one.
    EXPECT_EQ(Tokens("2 ,3", 3), (V{"2", "", ""})) << "a blank before a comma leaves an empty field";
    EXPECT_EQ(Tokens("a,b,", 3), (V{"a", "b", ""}));
    EXPECT_EQ(Tokens("", 1), (V{""}));

    std::string line = "x";
    std::string token;
    NextToken(line, token);
    EXPECT_EQ(line, "") << "the line is empty once the last field is taken";
}

TEST(NextInt, ReadsWholeSignedDecimalsOrMinus999)
{
    // The whole field has to be a number, so 3a is refused instead of read as 3. The range is 32
    // bits: 2147483647 is the largest value, and one more gives NotANumber instead of wrapping
    // round.
    const std::pair<const char*, std::int32_t> rows[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"", NotANumber},
        {"-", NotANumber},
        {"+", NotANumber},
        {"x", NotANumber},
        {"3a", NotANumber},
        {"$10", NotANumber},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", NotANumber},
        {"99999999999999999999", NotANumber},
        {"--1", NotANumber},
    };
    for (const auto& [text, value] : rows) {
        // NextInt takes the field off the line, so it needs a string it can change.
        std::string line = text;
        EXPECT_EQ(NextInt(line), value) << '"' << text << '"';
    }
}

TEST(Parser, TablesOfColoursDirectionsAndExits)
{
    // Red is in the low byte and blue in the high one. A name without an entry, the empty one
    // included, is no error but gives 0x000080, and BLACK falls under this too.
    const std::pair<const char*, ColorValue> colours[] = {
        {"RED", 0x0000FF},      {"LIME", 0x00FF00},    {"ORANGE", 0x439EFB},   {"PURPLE", 0x800080},
        {"LTPURPLE", 0xBFA9C9}, {"YELLOW", 0x00FFFF},  {"LTYELLOW", 0x8DEFF5}, {"BLUE", 0xFF0000},
        {"DKBLUE", 0xA00000},   {"LTBLUE", 0xE1EE00},  {"AQUA", 0xFFFF00},     {"FUCHSIA", 0xFF00FF},
        {"PINK", 0xFF00FF},     {"GRAY", 0xC0C0C0},    {"DKGRAY", 0x37500A},   {"GREEN", 0x008000},
        {"LTGREEN", 0x8ECF54},  {"DKGREEN", 0x1B9A24}, {"OLIVE", 0x008080},    {"WHITE", 0xFFFFFF},
        {"TAN", 0xB1CEF5},      {"LTBROWN", 0xB1CEF5}, {"BLACK", 0x000080},    {"", 0x000080},
        {"red", 0x000080}, // the parser upper-cases before it looks up
    };
    for (const auto& [name, value] : colours)
        EXPECT_EQ(ColourByName(name), value) << '"' << name << '"';
    // Only a to z are changed; the bytes of ä and ü pass through.
    EXPECT_EQ(UpperAscii("pinkäü"), "PINKäü");

    // Anything but u, l and d means an exit on the right, so an unknown field still gives a usable
    // exit.
    const std::pair<const char*, std::uint8_t> exits[] = {{"u", DirUp},    {"l", DirLeft},  {"d", DirDown},
                                                          {"r", DirRight}, {"2", DirRight}, {"x", DirRight}};
    for (const auto& [field, exit] : exits)
        EXPECT_EQ(OneVehicle(std::string("1,1,r,2,red,") + field)[0].ExitDir, exit) << field;

    // The fallback differs from the exit's: an unknown direction is read as left.
    const std::pair<const char*, std::uint8_t> dirs[] = {{"d", DirDown},  {"D", DirDown}, {"up", DirUp},
                                                         {"R", DirRight}, {"l", DirLeft}, {"x", DirLeft}};
    for (const auto& [field, dir] : dirs)
        EXPECT_EQ(OneVehicle(std::string("1,1,") + field + ",2,red")[0].Vehicle(1).Dir, dir) << field;
}

TEST(Parser, VehicleLineSpellings)
{
    // The same six fields with other separators: a comma or blanks and tabs end a field, and
    // further blanks and tabs before the next one are skipped.
    for (const char* line : {"2,3,R,2,red,R", "2 3 R 2 red R", "2   3\tR \t2  red R", "2, 3,  R,2,\tred, R"}) {
        const TCaseList cases = OneVehicle(line);
        ASSERT_EQ(cases.size(), 1u) << line;
        const Tvehicle& v = cases[0].Vehicle(1);
        EXPECT_EQ(v.Col, 2) << line;
        EXPECT_EQ(v.Row, 3);
        EXPECT_EQ(v.Dir, DirRight);
        EXPECT_EQ(v.Size, 2);
        EXPECT_EQ(v.Color, 255u);
        EXPECT_EQ(v.Shape, 2);
        EXPECT_EQ(cases[0].Target, 1);
        EXPECT_EQ(cases[0].ExitDir, DirRight);
        // The goal is the car's left cell when it touches the right edge: 6 - 2 + 1 = 5. The row
        // stays the car's own.
        EXPECT_EQ(cases[0].GoalCol, 5);
        EXPECT_EQ(cases[0].GoalRow, 3);
    }
}

TEST(Parser, WhatMakesTheTarget)
{
    struct Row {
        const char* Line;
        int Target;
        ColorValue Color;
    };
    // What is left of the line after the colour decides. One comma at the end leaves nothing, so
    // there is no target; a blank, a tab or a second comma is enough to make one. In the row with
    // ",,u" the empty colour field gives 128 and its comma stays in front.
    const Row rows[] = {
        {"1,1,r,2,pink,", 0, 0xFF00FF},  {"1,1,r,2,pink ", 1, 0xFF00FF}, {"1,1,r,2,pink\t", 1, 0xFF00FF},
        {"1,1,r,2,pink,,", 1, 0xFF00FF}, {"1,1,r,2,,u", 1, 128},         {"1,1,r,2,PINK", 0, 0xFF00FF},
    };
    for (const Row& r : rows) {
        const TCaseList cases = OneVehicle(r.Line);
        ASSERT_EQ(cases.size(), 1u) << r.Line;
        EXPECT_EQ(cases[0].Target, r.Target) << r.Line;
        EXPECT_EQ(cases[0].Vehicle(1).Color, r.Color) << r.Line;
        if (r.Target) {
            // Holds for ",,u" as well: the exit is read at the same comma, comes out empty and
            // falls back to right, so the u is never seen.
            EXPECT_EQ(cases[0].ExitDir, DirRight) << r.Line;
        }
    }
    const TCaseList last = Parse("Case,T\n1,1,r,2,red,u\n1,2,r,2,red,l\n");
    EXPECT_EQ(last[0].Target, 2) << "the last sixth field wins";
    EXPECT_EQ(last[0].ExitDir, DirLeft);
}

TEST(Parser, CaseLinesCommentsAndIgnoredLines)
{
    const TCaseList cases = Parse("1,1,r,2,red\n" // before any case: ignored
                                  "Case,First\n"
                                  ",1,1,r,2,blue\n" // empty first field: ignored
                                  " \t \n"
                                  "; a comment\n"
                                  "CASE Second words after\n"
                                  "case,Third name,ignored\n"
                                  "cAsE,Empty\n");
    // Four lines open a case, in any mix of upper and lower case. The lines in between that are
    // ignored neither open one nor cause one to be dropped.
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0].CaseName, "First");
    EXPECT_EQ(cases[0].VehicleCount, 0) << "a case without vehicles stays";
    EXPECT_EQ(cases[1].CaseName, "Second") << "a name is cut at a blank";
    EXPECT_EQ(cases[2].CaseName, "Third");
    // Without a target there is no goal either, so its cell stays at 0.
    EXPECT_EQ(cases[3].Target, 0);
    EXPECT_EQ(cases[3].GoalCol, 0);
    EXPECT_TRUE(Parse("").empty());
}

TEST(Parser, DroppedCasesGiveTheirPlaceToTheNext)
{
    // One bad line drops its whole case. A semicolon marks a comment only at the very start of a
    // line, so the indented one is read as a vehicle. "1 ," leaves the row empty and so not a
    // number, and 5 + 3 - 1 = 7 is off the board. The size is kept in 8 bits: 256 becomes 0 and is
    // refused, while 258 becomes 2.
    const TCaseList cases = Parse("Case,Overlap\n1,1,r,2,red,r\n2,1,d,2,blue\n"
                                  "Case,IndentedComment\n   ;1,1,r,2,red\n"
                                  "Case,BlankBeforeComma\n1 ,1,r,2,red\n"
                                  "Case,BadSize\n1,1,r,x,red\n"
                                  "Case,OffBoard\n5,1,r,3,red\n"
                                  "Case,SizeZero\n1,1,r,0,red\n"
                                  "Case,Size256\n1,1,r,256,red\n"
                                  "Case,Size258\n1,1,r,258,red\n"
                                  "Case,NoTarget\n1,1,r,2,red\n"
                                  "Case,Seventeen\n");
    // Ten cases are written and three remain, moved up without gaps. A missing target is no reason
    // to drop a case.
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].CaseName, "Size258");
    EXPECT_EQ(cases[0].Vehicle(1).Size, 2) << "258 is taken modulo 256";
    EXPECT_EQ(cases[1].CaseName, "NoTarget");
    EXPECT_EQ(cases[1].Target, 0);
    EXPECT_EQ(cases[2].CaseName, "Seventeen");
}

TEST(Parser, SeventeenthVehicleLineDropsTheCase)
{
    // Fills the board row by row: the seventeenth vehicle, k = 16, comes to column 5, row 3. No
    // two overlap, so only their number can drop the case.
    auto lines = [](int vehicles) {
        std::string text = "Case,Full\n";
        for (int k = 0; k < vehicles; ++k) // one-cell vehicles on distinct cells
            text += std::to_string(k % 6 + 1) + "," + std::to_string(k / 6 + 1) + ",r,1,gray\n";
        return text;
    };
    const TCaseList sixteen = Parse(lines(16));
    ASSERT_EQ(sixteen.size(), 1u);
    EXPECT_EQ(sixteen[0].VehicleCount, 16);
    EXPECT_TRUE(Parse(lines(17)).empty());
    // The drop ends with the next case line, which starts afresh and takes the free place.
    EXPECT_EQ(Parse(lines(17) + "Case,Next\n")[0].CaseName, "Next");
}

TEST(Parser, GoalCells)
{
    const TCaseList cases = Parse("Case,Down\n5,2,d,3,red,d\nCase,Left\n3,3,r,2,red,l\n"
                                  "Case,Up\n1,2,d,2,red,u\nCase,Crossed\n1,3,r,2,red,u\n");
    ASSERT_EQ(cases.size(), 4u);
    // The goal is the left or upper cell of the target when it touches the exit side; the other
    // coordinate is the vehicle's own. For size 3 going down the row is 6 - 3 + 1 = 4, and for
    // left or up it is 1.
    EXPECT_EQ((Cell{cases[0].GoalCol, cases[0].GoalRow}), (Cell{5, 4}));
    EXPECT_EQ((Cell{cases[1].GoalCol, cases[1].GoalRow}), (Cell{1, 3}));
    EXPECT_EQ((Cell{cases[2].GoalCol, cases[2].GoalRow}), (Cell{1, 1}));
    EXPECT_EQ((Cell{cases[3].GoalCol, cases[3].GoalRow}), (Cell{1, 1})) << "kept though unreachable";
}

TEST(Parser, AtMost99CasesAndNamesOf255Characters)
{
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += "Case,C" + std::to_string(i) + "\n1,1,r,2,red,r\n";
    const TCaseList cases = Parse(text);
    ASSERT_EQ(cases.size(), 99u);
    EXPECT_EQ(cases[98].CaseName, "C99");

    std::string name;
    for (int i = 0; i < 300; ++i)
        name += "ä";
    const TCaseList named = Parse("Case," + name + "\n");
    // ä takes two bytes in UTF-8, so 255 characters are 510 bytes.
    EXPECT_EQ(named[0].CaseName, name.substr(0, 255 * 2)) << "255 characters, not bytes";
}

TEST(Parser, NamesThatAreNotValidUtf8)
{
    // Stray bytes count one character each: Latin-1 text, a lone lead byte,
    // a continuation byte without its lead, an overlong form, a surrogate.
    const std::pair<std::string, std::size_t> rows[] = {
        {std::string(300, '\xB0'), 255},                            // "°" in Latin-1
        {std::string(300, '\xC3'), 255},                            // lead bytes whose sequences never complete
        {"\xC3" + std::string(300, 'a'), 255},                      // a broken "ä", then letters
        {std::string(150, '\xC0') + std::string(150, '\xAF'), 255}, // overlong "/"
        {[] {
             std::string s;
             // 100 sequences of 3 bytes make 300. Counted as one character each they would be only
             // 100 and pass uncut, so the expected 255 shows that the bytes are counted singly.
             for (int i = 0; i < 100; ++i)
                 s += "\xE0\x80\xAF"; // "/" again, overlong in three bytes
             return s;
         }(),
         255},
        {[] {
             std::string s;
             // The same check with 75 * 4 = 300 bytes.
             for (int i = 0; i < 75; ++i)
                 s += "\xF0\x80\x80\xAF"; // and in four
             return s;
         }(),
         255},
        {std::string(100, 'x') + "\xED\xA0\x80" + std::string(200, 'y'), 255},
    };
    for (const auto& [name, chars] : rows) {
        const std::string cut = CutToChars(name, 255);
        // chars serves as a length in bytes because these names hold nothing but one-byte
        // characters and stray bytes. The mask keeps the printed byte positive where char is
        // signed.
        EXPECT_EQ(cut.size(), chars) << "each stray byte is one character, first byte " << int(name[0] & 0xFF);
        EXPECT_EQ(cut, name.substr(0, chars));
    }
    // Valid characters are kept whole: two euro signs are 6 bytes, and the cut falls between
    // characters.
    EXPECT_EQ(CutToChars("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2), "\xE2\x82\xAC\xE2\x82\xAC") << "euro signs";
    // The literal is split because the a would otherwise be read as a further digit of the hex
    // escape.
    EXPECT_EQ(CutToChars("\xF0\x9F\x9A\x97"
                         "a",
                         1),
              "\xF0\x9F\x9A\x97")
        << "a four-byte character";
    // The same cut through the parser: bad bytes shorten the name but do not drop the case.
    const TCaseList cases = Parse("Case," + std::string(300, '\xB0') + "\n1,1,r,2,red,r\n");
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0].CaseName.size(), 255u);
}

TEST(Parser, LinesEndingInCarriageReturns)
{
    // A line feed at the very end opens no further line, while the empty line before it is kept as
    // an empty string.
    EXPECT_EQ(SplitLines("Case,A\r\n1,1,r,2,red,r\r\n\r\n"), (V{"Case,A", "1,1,r,2,red,r", ""}));
    EXPECT_EQ(SplitLines("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\r\n"), (V{"a\r"})) << "only the one before the line feed";
    // A carriage return left on the line would end up in the name, which is compared exactly.
    const TCaseList cases = Parse("Case,Windows\r\n2,3,r,2,red,r\r\n");
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0].CaseName, "Windows");
    EXPECT_EQ(cases[0].ExitDir, DirRight);
}

TEST(Parser, CasesBeyondTheLastAreNotRead)
{
    // Dropped cases make room for later ones, and reading ends with the 99th
    // valid case, however much text follows.
    std::string text = "Case,Broken\n1,1,r,9,red,r\n";
    // The broken case has size 9, too long for six columns, and takes none of the 99 places. If it
    // did, C99 would no longer be the last one.
    for (int i = 1; i <= 99; ++i)
        text += "Case,C" + std::to_string(i) + "\n1,1,r,2,red,r\n";
    for (int i = 0; i < 50000; ++i)
        text += "Case,Later\n1,1,r,2,red,r\n";
    const TCaseList cases = Parse(text);
    ASSERT_EQ(cases.size(), 99u);
    EXPECT_EQ(cases[0].CaseName, "C1");
    EXPECT_EQ(cases[98].CaseName, "C99");
}

TEST(Parser, WrittenOutCases)
{
    // The cases stand in the order of the name list in WrittenOut, so the indexes below depend on
    // it.
    const TCaseList& cases = stellhof::test::WrittenOut();
    ASSERT_EQ(cases.size(), 5u);
    const TCase& a1 = cases[0];
    EXPECT_EQ(a1.CaseName, "Anfänger-1");
    EXPECT_EQ(a1.VehicleCount, 4);
    EXPECT_EQ(a1.Vehicle(1).Color, 255u);
    EXPECT_EQ((Cell{a1.GoalCol, a1.GoalRow}), (Cell{5, 3}));
    EXPECT_EQ(cases[1].ExitDir, DirUp);
    EXPECT_EQ((Cell{cases[1].GoalCol, cases[1].GoalRow}), (Cell{1, 1}));
    EXPECT_EQ(cases[2].Vehicle(8).Color, 128u) << "black is not in the table";
    // An exit field that names no side falls back to right.
    EXPECT_EQ(cases[3].ExitDir, DirRight) << "exit field 2";
    EXPECT_EQ(cases[4].CaseName, "Lehrling-10");
    EXPECT_EQ(cases[4].VehicleCount, 10);
}
