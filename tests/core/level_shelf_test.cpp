// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level_shelf.h"

#include "levels/builtin.h"
#include "levels/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace stellhof {
namespace {

// A level text of count cases named prefix-1 and on, a red car each.
std::vector<std::string> Cases(const std::string& prefix, int count)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back("Case," + prefix + "-" + std::to_string(n));
        lines.push_back("1,3,r,2,red,r");
    }
    return lines;
}

// A new puzzle's case as a level text would give it: its own vehicle
// placed by its number.
TCase NewCase(const std::string& group, std::uint64_t number)
{
    const std::string text = "Case," + group + "-Nr." + std::to_string(number) + "\n1,3,r,2,red,r\n" +
                             std::to_string(1 + number % 5) + "," + std::to_string(4 + number / 5 % 3) +
                             ",r,2,yellow\n";
    return std::move(ParseLevelText(text).Items.front());
}

std::vector<std::string> Names(const TLevelShelf& shelf)
{
    std::vector<std::string> names;
    for (const TCase& c : shelf.Cases().Items)
        names.push_back(c.CaseName);
    return names;
}

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

TEST(LevelShelf, TheBuiltInGroupsAndTheirCases)
{
    TLevelShelf shelf;
    shelf.Load(BuiltinCaseLines());
    ASSERT_EQ(shelf.size(), 48u);
    // docs/levels.md: 8 Anfänger, then 10 of each other group.
    const struct {
        const char* Name;
        int PuzzleGroup;
        std::int32_t First, Last;
    } groups[] = {{"Anfänger", 0, 1, 8},
                  {"Schüler", 1, 9, 18},
                  {"Lehrling", 2, 19, 28},
                  {"Meister", 3, 29, 38},
                  {"Experte", 4, 39, 48}};
    ASSERT_EQ(shelf.Groups().size(), std::size(groups));
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const TLevelShelf::Group& group = shelf.Groups()[g];
        EXPECT_EQ(group.Name, groups[g].Name);
        EXPECT_EQ(group.PuzzleGroup, groups[g].PuzzleGroup) << group.Name;
        EXPECT_EQ(group.CaseNos, Range(groups[g].First, groups[g].Last)) << group.Name;
        for (const std::int32_t n : group.CaseNos) {
            EXPECT_EQ(shelf.GroupOf(n), g) << n;
            EXPECT_EQ(shelf.PuzzleGroupOf(n), groups[g].PuzzleGroup) << n;
            EXPECT_EQ(shelf.NumberOf(n), 0u) << n;
        }
    }
    EXPECT_TRUE(shelf.HasRoom());
    EXPECT_TRUE(shelf.NewCaseNos().empty());
}

TEST(LevelShelf, GroupsOfALevelTextOfItsOwn)
{
    // Groups by name, letter case aside, in the order they first come; a
    // puzzle group's name in any letter case is that puzzle group.
    const std::vector<std::string> lines = SplitLines("Case,Solo\n1,3,r,2,red,r\n"
                                                      "Case,anfänger-1\n2,3,r,2,red,r\n"
                                                      "Case,Wald-1\n3,3,r,2,red,r\n"
                                                      "Case,WALD-2\n4,3,r,2,red,r\n"
                                                      "Case,ANFÄNGER-2\n1,3,r,2,red,r\n5,1,d,2,blue\n");
    TLevelShelf shelf;
    shelf.Load(lines);
    ASSERT_EQ(shelf.size(), 5u);
    ASSERT_EQ(shelf.Groups().size(), 3u);
    EXPECT_EQ(shelf.Groups()[0].Name, "Solo");
    EXPECT_EQ(shelf.Groups()[0].PuzzleGroup, -1);
    EXPECT_EQ(shelf.Groups()[0].CaseNos, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(shelf.Groups()[1].Name, "anfänger");
    EXPECT_EQ(shelf.Groups()[1].PuzzleGroup, 0);
    EXPECT_EQ(shelf.Groups()[1].CaseNos, (std::vector<std::int32_t>{2, 5}));
    EXPECT_EQ(shelf.Groups()[2].Name, "Wald");
    EXPECT_EQ(shelf.Groups()[2].PuzzleGroup, -1);
    EXPECT_EQ(shelf.Groups()[2].CaseNos, (std::vector<std::int32_t>{3, 4}));

    // A new Anfänger puzzle joins the text's own Anfänger group; a Meister
    // puzzle, of a group the text lacks, opens one at the end.
    EXPECT_EQ(shelf.Add(NewCase("Anfänger", 7), 0, 7), 6);
    EXPECT_EQ(shelf.Add(NewCase("Meister", 7), 3, 7), 7);
    ASSERT_EQ(shelf.Groups().size(), 4u);
    EXPECT_EQ(shelf.Groups()[1].CaseNos, (std::vector<std::int32_t>{2, 5, 6}));
    EXPECT_EQ(shelf.Groups()[3].Name, "Meister");
    EXPECT_EQ(shelf.Groups()[3].CaseNos, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(shelf.PuzzleGroupOf(7), 3);
    EXPECT_EQ(shelf.NumberOf(7), 7u);
}

// Past the 99 places the oldest new puzzle gives its place, each in turn.
TEST(LevelShelf, AFullListReplacesTheOldestNewPuzzle)
{
    TLevelShelf shelf;
    shelf.Load(BuiltinCaseLines());
    for (std::uint64_t number = 1; number <= 53; ++number) {
        const std::int32_t n = shelf.Add(NewCase("Schüler", number), 1, number);
        // 51 places after the 48; then the 1st's place, then the 2nd's.
        EXPECT_EQ(n, number <= 51 ? static_cast<std::int32_t>(48 + number) : static_cast<std::int32_t>(number - 3))
            << number;
        EXPECT_EQ(shelf.Case(n).CaseName, "Schüler-Nr." + std::to_string(number));
    }
    ASSERT_EQ(shelf.size(), 99u);
    const std::vector<std::string> names = Names(shelf);
    for (std::uint64_t number = 1; number <= 53; ++number) {
        const std::string name = "Schüler-Nr." + std::to_string(number);
        const auto count = std::count(names.begin(), names.end(), name);
        EXPECT_EQ(count, number <= 2 ? 0 : 1) << name;
        EXPECT_EQ(shelf.CaseOfNumber(1, number) > 0, number > 2) << name;
    }
    // The built-in cases keep their places.
    for (std::size_t i = 0; i < 48; ++i)
        EXPECT_EQ(names[i].find("-Nr."), std::string::npos) << names[i];
    // Oldest first: the third made, ..., the 53rd; the next goes to the third's place.
    std::vector<std::int32_t> oldestFirst = Range(51, 99);
    oldestFirst.push_back(49);
    oldestFirst.push_back(50);
    EXPECT_EQ(shelf.NewCaseNos(), oldestFirst);
    EXPECT_EQ(shelf.Add(NewCase("Schüler", 54), 1, 54), 51);
    // The Schüler group holds its ten and the new ones in the list's order.
    std::vector<std::int32_t> schueler = Range(9, 18);
    for (const std::int32_t n : Range(49, 99))
        schueler.push_back(n);
    EXPECT_EQ(shelf.Groups()[1].CaseNos, schueler);
}

TEST(LevelShelf, ALevelTextOfNinetyNineCasesLeavesNoPlace)
{
    for (const int count : {97, 98, 99}) {
        TLevelShelf shelf;
        shelf.Load(Cases("Voll", count));
        ASSERT_EQ(shelf.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(shelf.HasRoom(), count < 99) << count;
        std::vector<std::int32_t> places;
        for (std::uint64_t number = 1; number <= 4; ++number)
            places.push_back(shelf.Add(NewCase("Lehrling", number), 2, number));
        const std::vector<std::vector<std::int32_t>> expected{{98, 99, 98, 99}, {99, 99, 99, 99}, {0, 0, 0, 0}};
        EXPECT_EQ(places, expected[static_cast<std::size_t>(count - 97)]) << count;
        EXPECT_EQ(shelf.size(), std::min<std::size_t>(99, static_cast<std::size_t>(count) + 2)) << count;
        for (std::int32_t n = 1; n <= count; ++n)
            EXPECT_EQ(shelf.Case(n).CaseName, "Voll-" + std::to_string(n));
        if (count == 99) {
            EXPECT_EQ(shelf.Groups().size(), 1u);
            EXPECT_TRUE(shelf.NumbersMade(2).empty()) << "nothing listed, nothing made";
        }
    }
}

TEST(LevelShelf, AGroupWhoseLastNewPuzzleWentIsGone)
{
    TLevelShelf shelf;
    shelf.Load(Cases("Voll", 98));
    shelf.Add(NewCase("Experte", 5), 4, 5);
    ASSERT_EQ(shelf.Groups().size(), 2u);
    EXPECT_EQ(shelf.Groups()[1].Name, "Experte");
    shelf.Add(NewCase("Meister", 6), 3, 6);
    ASSERT_EQ(shelf.Groups().size(), 2u);
    EXPECT_EQ(shelf.Groups()[1].Name, "Meister");
    EXPECT_EQ(shelf.Groups()[1].CaseNos, (std::vector<std::int32_t>{99}));
    EXPECT_EQ(shelf.GroupOf(99), 1u);
    EXPECT_EQ(shelf.CaseOfNumber(4, 5), 0);
    EXPECT_EQ(shelf.NumbersMade(4), (std::set<std::uint64_t>{5})) << "a number made stays made";
}

TEST(LevelShelf, NoNumberTwice)
{
    TLevelShelf shelf;
    shelf.Load(BuiltinCaseLines());
    EXPECT_EQ(shelf.Add(NewCase("Anfänger", 3), 0, 3), 49);
    // The same number again stays where it is, listed once.
    EXPECT_EQ(shelf.Add(NewCase("Anfänger", 3), 0, 3), 49);
    EXPECT_EQ(shelf.size(), 49u);
    EXPECT_EQ(shelf.CaseOfNumber(0, 3), 49);
    EXPECT_EQ(shelf.CaseOfNumber(1, 3), 0) << "another group's number 3";
    // A group's numbers drawn: never one of the group made before; the
    // same number of another group is free.
    const struct {
        int Group;
        std::vector<std::uint64_t> Draws;
        std::uint64_t Drawn;
        std::size_t Used; // draws taken
    } rows[] = {
        {0, {3, 3, 8}, 8, 3},       // 3 was made
        {0, {8, 3, 9}, 9, 3},       // 8 now too
        {1, {3}, 3, 1},             // Schüler's 3 is free
        {1, {3, 8, 9, 4}, 8, 2},    // Schüler's 8 is free too
        {0, {4, 4, 5}, 4, 1},       // Anfänger's 4
        {0, {3, 4, 8, 9, 1}, 1, 5}, // all before 1 made
    };
    for (const auto& r : rows) {
        std::size_t next = 0;
        const std::uint64_t drawn = shelf.DrawNumber(r.Group, [&] { return r.Draws.at(next++); });
        EXPECT_EQ(drawn, r.Drawn) << r.Group;
        EXPECT_EQ(next, r.Used) << "drawn " << drawn;
    }
    EXPECT_EQ(shelf.NumbersMade(0), (std::set<std::uint64_t>{1, 3, 4, 8, 9}));
    EXPECT_EQ(shelf.NumbersMade(1), (std::set<std::uint64_t>{3, 8}));
    EXPECT_TRUE(shelf.NumbersMade(2).empty());
    // Noting a number is noting it once.
    EXPECT_TRUE(shelf.NoteNumber(2, 77));
    EXPECT_FALSE(shelf.NoteNumber(2, 77));
}

// Two cases' layouts are equal where every vehicle covers the same cells,
// the target the target's, whatever their colours and order.
TEST(LevelShelf, LayoutsCompareCellsNotColours)
{
    const std::string base = "1,3,r,2,red,r\n4,4,d,3,blue\n5,5,r,2,green\n";
    const struct {
        const char* What;
        std::string Other;
        bool Same;
    } rows[] = {
        {"the same", base, true},
        {"other colours", "1,3,r,2,red,r\n4,4,d,3,yellow\n5,5,r,2,pink\n", true},
        {"another order", "5,5,r,2,green\n1,3,r,2,red,r\n4,4,d,3,blue\n", true},
        {"a vehicle moved", "1,3,r,2,red,r\n4,3,d,3,blue\n5,5,r,2,green\n", false},
        {"the target moved", "2,3,r,2,red,r\n4,4,d,3,blue\n5,5,r,2,green\n", false},
        {"a vehicle more", base + "1,6,r,2,gray\n", false},
        {"a car for a truck", "1,3,r,2,red,r\n4,4,d,2,blue\n5,5,r,2,green\n", false},
        // Cells alike, but the target is another vehicle.
        {"another target", "1,3,r,2,red\n4,4,d,3,blue\n5,5,r,2,green,r\n", false},
    };
    const TCase one = std::move(ParseLevelText("Case,A\n" + base).Items.front());
    for (const auto& r : rows) {
        const TCaseList other = ParseLevelText("Case,B\n" + r.Other);
        ASSERT_EQ(other.size(), 1u) << r.What;
        EXPECT_EQ(TLevelShelf::LayoutOf(one) == TLevelShelf::LayoutOf(other[0]), r.Same) << r.What;
    }
}

// The built-in layouts count as made from the start, and every new one
// listed: a case that repeats one in other colours is known.
TEST(LevelShelf, TheLayoutsMadeHoldTheBuiltInOnes)
{
    TLevelShelf shelf;
    shelf.Load(BuiltinCaseLines());
    const auto recoloured = [](std::string_view name) {
        std::string text;
        for (std::string line : CaseLinesOf(BuiltinLevelText(), name)) {
            // Every vehicle but the target (six fields, the last its exit)
            // blue: colours say nothing of a layout.
            if (std::count(line.begin(), line.end(), ',') == 4)
                line = line.substr(0, line.rfind(',')) + ",blue";
            text += line + '\n';
        }
        return std::move(ParseLevelText(text).Items.front());
    };
    for (const char* name : {"Anfänger-1", "Lehrling-7", "Meister-1", "Experte-9", "Experte-10"}) {
        const TCase c = recoloured(name);
        EXPECT_TRUE(shelf.LayoutMade(TLevelShelf::LayoutOf(c))) << name;
    }
    const TLevelShelf::Layout made = TLevelShelf::LayoutOf(NewCase("Anfänger", 12));
    EXPECT_FALSE(shelf.LayoutMade(made));
    shelf.Add(NewCase("Anfänger", 12), 0, 12);
    EXPECT_TRUE(shelf.LayoutMade(made));
    EXPECT_EQ(shelf.LayoutsMade().size(), 49u);
}

} // namespace
} // namespace stellhof
