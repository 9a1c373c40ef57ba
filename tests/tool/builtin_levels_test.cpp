// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in level set: its text, its table of cases and its play.
#include "levelkit.h"
#include "levels/builtin.h"
#include "levels/parser.h"
#include "levels/selection.h"
#include "solver/explore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

using namespace stellhof;
using namespace stellhof::tools;

namespace {

// What a loaded case must show, apart from its text. Vehicles is the number of vehicle lines,
// Target the number of the target counted from 1, and Exit the direction in which it leaves.
struct Row {
    const char* Name;
    int Vehicles;
    int Target;
    std::uint8_t Exit;
};

constexpr std::uint8_t R = DirRight;
constexpr std::uint8_t U = DirUp;

// The rows stand in the order of the level text, because the tests pair row i with loaded case i
// and with split text i. A new or moved case therefore needs its row at the same place. The
// Vehicles column adds up to the 486 vehicle lines that TextLayout expects.
const Row Table[48] = {
    {"Anfänger-1", 4, 1, R},  {"Anfänger-2", 6, 1, R},  {"Anfänger-3", 5, 1, R},  {"Anfänger-4", 5, 1, R},
    {"Anfänger-5", 7, 1, U},  {"Anfänger-6", 8, 1, U},  {"Anfänger-7", 7, 1, U},  {"Anfänger-8", 13, 1, U},
    {"Schüler-1", 8, 1, R},   {"Schüler-2", 11, 2, R},  {"Schüler-3", 6, 1, R},   {"Schüler-4", 7, 2, R},
    {"Schüler-5", 11, 4, R},  {"Schüler-6", 10, 3, R},  {"Schüler-7", 9, 2, R},   {"Schüler-8", 14, 5, R},
    {"Schüler-9", 12, 2, R},  {"Schüler-10", 12, 5, R}, {"Lehrling-1", 8, 3, R},  {"Lehrling-2", 8, 2, R},
    {"Lehrling-3", 13, 8, R}, {"Lehrling-4", 12, 6, R}, {"Lehrling-5", 14, 7, R}, {"Lehrling-6", 11, 8, R},
    {"Lehrling-7", 12, 2, R}, {"Lehrling-8", 9, 5, R},  {"Lehrling-9", 8, 4, R},  {"Lehrling-10", 10, 2, R},
    {"Meister-1", 7, 3, R},   {"Meister-2", 12, 3, R},  {"Meister-3", 10, 6, R},  {"Meister-4", 10, 6, R},
    {"Meister-5", 13, 4, R},  {"Meister-6", 12, 4, R},  {"Meister-7", 10, 2, R},  {"Meister-8", 12, 2, R},
    {"Meister-9", 12, 2, R},  {"Meister-10", 10, 4, R}, {"Experte-1", 11, 4, R},  {"Experte-2", 11, 2, R},
    {"Experte-3", 12, 1, R},  {"Experte-4", 12, 2, R},  {"Experte-5", 11, 1, R},  {"Experte-6", 12, 7, R},
    {"Experte-7", 13, 5, R},  {"Experte-8", 11, 2, R},  {"Experte-9", 12, 1, R},  {"Experte-10", 13, 8, R},
};

// First line (1-based) of each case written out by hand, and its lines.
const std::map<int, std::vector<std::string>> WrittenOut = {
    {2,
     {"Case,Anfänger-1", ";col,row,direction,size,color,wdirection", "2,3,R,2,red,R", "4,2,d,3,blue", "3,6,r,3,green",
      "4,5,r,2,dkblue"}},
    {31,
     {"CASE,Anfänger-5", "1,2,d,2,red,u", "1,1,r,2,blue", "3,1,r,2,yellow", "5,1,d,3,orange", "3,4,d,3,dkblue",
      "5,4,d,2,ltpurple", "4,6,r,2,lime"}},
    {59,
     {"CASE,Anfänger-8", "1,4,d,2,red,u", "1,1,r,3,blue", "4,1,r,2,yellow", "6,1,d,2,orange", "1,2,r,3,lime",
      "4,2,r,2,dkblue", "1,3,r,2,ltpurple", "4,3,d,2,black", "5,3,r,2,aqua", "6,4,d,2,dkgray", "4,5,r,2,white",
      "3,6,r,2,yellow", "5,6,r,2,ltgreen"}},
    {272,
     {"Case,Lehrling-7", "1,1,d,2,ltgreen", "1,3,r,2,red,2", "1,4,r,2,purple", "1,5,r,3,blue", "1,6,r,3,green",
      "2,1,r,3,yellow", "3,2,r,2,orange", "3,3,d,2,pink", "4,4,d,3,ltpurple", "5,2,r,2,aqua", "5,5,d,2,green",
      "6,5,d,2,dkgray"}},
    {307,
     {"case,Lehrling-10", "1,1,d,2,ltgreen", "1,3,r,2,red,r", "2,2,r,2,orange", "3,3,d,2,pink", "3,5,d,2,purple",
      "4,1,r,3,yellow", "4,2,d,2,blue", "4,5,r,2,green", "4,6,r,3,blue", "6,3,d,3,ltpurple"}},
};
// Names the same cases as WrittenOut and has to be kept in step with it by hand.
// PlayQualityAndDifficulty exempts these cases from the difficulty bands and from the rising order
// within a group.
const std::set<std::string> WrittenOutNames = {"Anfänger-1", "Anfänger-5", "Anfänger-8", "Lehrling-7", "Lehrling-10"};

// The lines of one case in the text: its case line and vehicle lines.
struct CaseText {
    std::string Keyword;
    std::string Name;
    // Runs parallel to Lines: entry k of both belongs to vehicle k + 1 of the case.
    std::vector<std::vector<std::string>> Fields; // per vehicle line
    std::vector<std::string> Lines;
    int BlankLinesBefore = 0;
};

// Splits at every comma and keeps empty fields, so "a,,b" gives three fields and an empty line
// gives one empty field. Nothing is trimmed.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        // At the last field comma is npos, and npos - start is still a huge count, which substr
        // cuts off at the end of the line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// Reads the text without the parser, so that the tests can compare spellings and layout which the
// loaded cases need not keep. It expects a name after the comma of every case line, and a case
// line before the first vehicle line, since vehicles are added to cases.back().
std::vector<CaseText> SplitCases(const std::vector<std::string>& lines)
{
    std::vector<CaseText> cases;
    int blanks = 0;
    for (const std::string& line : lines) {
        // Must come before the look at line[0]. The count survives comment lines, because these
        // skip the reset at the end of the loop, while a case or vehicle line sets it back to 0. A
        // blank line between two vehicles of one case thus leaves no trace in BlankLinesBefore.
        if (line.empty()) {
            ++blanks;
            continue;
        }
        if (line[0] == ';')
            continue;
        const auto f = Fields(line);
        if (UpperAscii(f[0]) == "CASE") {
            cases.push_back({f[0], f[1], {}, {}, blanks});
        } else {
            cases.back().Fields.push_back(f);
            cases.back().Lines.push_back(line);
        }
        blanks = 0;
    }
    return cases;
}

class BuiltinLevels : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture. Cases and Texts are both made from LinesOf, so that
    // index i means the same case in both as long as the loader drops none. The tests share these
    // objects and must leave them unchanged.
    static void SetUpTestSuite()
    {
        LinesOf = new std::vector<std::string>(BuiltinCaseLines());
        Cases = new TCaseList;
        Cases->LoadCases(*LinesOf);
        Texts = new std::vector<CaseText>(SplitCases(*LinesOf));
    }
    static void TearDownTestSuite()
    {
        delete LinesOf;
        delete Cases;
        delete Texts;
    }
    static std::vector<std::string>* LinesOf;
    static TCaseList* Cases;
    static std::vector<CaseText>* Texts;
};
std::vector<std::string>* BuiltinLevels::LinesOf = nullptr;
TCaseList* BuiltinLevels::Cases = nullptr;
std::vector<CaseText>* BuiltinLevels::Texts = nullptr;

std::string GroupOf(const std::string& name) { return GroupName(name); }

} // namespace

TEST_F(BuiltinLevels, TextLayout)
{
    const auto& lines = *LinesOf;
    // The total follows from the counts checked below: 2 comment lines, 48 case lines, 486 vehicle
    // lines and 50 blank lines make 586. The blank lines are 45 single ones, 2 before Meister-1
    // and 3 before Experte-1. Being an ASSERT, it also keeps the fixed indexes below inside the
    // text.
    ASSERT_EQ(lines.size(), 586u);
    EXPECT_EQ(lines[0], "; Case,level");
    EXPECT_EQ(lines[2], ";col,row,direction,size,color,wdirection");
    EXPECT_FALSE(lines.back().empty());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty() && l[0] == ';'; }),
              2);
    ASSERT_EQ(Texts->size(), 48u);
    int vehicles = 0;
    for (const CaseText& c : *Texts) {
        vehicles += static_cast<int>(c.Lines.size());
        const int expected = c.Name == "Anfänger-1" ? 0 : c.Name == "Meister-1" ? 2 : c.Name == "Experte-1" ? 3 : 1;
        EXPECT_EQ(c.BlankLinesBefore, expected) << c.Name;
    }
    EXPECT_EQ(vehicles, 486);
    // The keys count lines from 1, the vector from 0: for key 31 and i = 2, lines[32] must be
    // "3,1,r,2,yellow".
    for (const auto& [first, block] : WrittenOut)
        for (std::size_t i = 0; i < block.size(); ++i)
            EXPECT_EQ(lines[static_cast<std::size_t>(first - 1) + i], block[i]) << "line " << first + i;
}

TEST_F(BuiltinLevels, TableOfCases)
{
    // An ASSERT, because one dropped case would shift all later ones against Table and leave the
    // last index out of range.
    ASSERT_EQ(Cases->size(), 48u) << "no case may be dropped";
    for (std::size_t i = 0; i < 48; ++i) {
        const TCase& c = (*Cases)[i];
        const Row& row = Table[i];
        EXPECT_EQ(c.CaseName, row.Name);
        EXPECT_EQ(c.VehicleCount, row.Vehicles) << row.Name;
        EXPECT_EQ(c.Target, row.Target) << row.Name;
        EXPECT_EQ(c.ExitDir, row.Exit) << row.Name;
        const Tvehicle& t = c.Vehicle(c.Target);
        EXPECT_EQ(t.Size, 2) << row.Name;
        const std::string name = row.Name;
        if (row.Exit == R) {
            EXPECT_TRUE(IsHorizontal(t.Dir)) << row.Name;
            // A horizontal target of size 2 whose left cell is in column 5 covers columns 5 and 6.
            EXPECT_EQ(c.GoalCol, 5) << row.Name;
            EXPECT_EQ(t.Row, name == "Anfänger-3" ? 1 : name == "Anfänger-4" ? 4 : 3) << row.Name;
        } else {
            EXPECT_FALSE(IsHorizontal(t.Dir)) << row.Name;
            EXPECT_EQ(t.Col, 1) << row.Name;
            EXPECT_EQ((Cell{c.GoalCol, c.GoalRow}), (Cell{1, 1})) << row.Name;
        }
        for (int k = 1; k <= c.VehicleCount; ++k) {
            const int size = c.Vehicle(k).Size;
            EXPECT_TRUE(size == 2 || size == 3) << row.Name << " vehicle " << k;
        }
        // The target is the only red vehicle.
        const CaseText& text = (*Texts)[i];
        for (std::size_t k = 0; k < text.Fields.size(); ++k) {
            // An equality of two conditions, so it fails both for a target that is not red and for
            // a red vehicle that is not the target. With Target 2, the colour at k = 1 must be red
            // and all others must not.
            EXPECT_EQ(UpperAscii(text.Fields[k][4]) == "RED", static_cast<int>(k) + 1 == row.Target)
                << row.Name << " vehicle " << k + 1;
        }
    }
}

TEST_F(BuiltinLevels, Spellings)
{
    std::map<std::string, int> keywords;
    std::map<std::string, int> colours;
    std::map<std::string, std::set<std::string>> colourCases;
    int ups = 0;
    for (const CaseText& c : *Texts) {
        ++keywords[c.Keyword];
        // The names are UTF-8, where "ü" takes two bytes: "Schüler-" is 9 bytes long, so size 10
        // means a single digit, found at index 9. This picks Schüler-1 to Schüler-5 and leaves out
        // Schüler-10, which has 11 bytes.
        const bool capitals =
            (c.Name.rfind("Schüler-", 0) == 0 && c.Name.size() == 10 && c.Name[9] <= '5') || c.Name == "Lehrling-1";
        // For a case outside these rules the keyword is compared with itself and passes; its
        // spelling counts in the totals after the loop, 29 + 18 + 1 = 48.
        EXPECT_EQ(c.Keyword, c.Name == "Lehrling-10" ? "case" : capitals ? "CASE" : c.Keyword) << c.Name;
        for (std::size_t k = 0; k < c.Lines.size(); ++k) {
            const std::string& line = c.Lines[k];
            const auto& f = c.Fields[k];
            ASSERT_GE(f.size(), 5u) << line;
            // This line mixes capital and small letters, so it fits neither rule below and is
            // compared whole.
            const bool firstTarget = c.Name == "Anfänger-1" && k == 0;
            if (firstTarget) {
                EXPECT_EQ(line, "2,3,R,2,red,R");
            } else if (capitals) {
                EXPECT_EQ(line, UpperAscii(line)) << c.Name;
            } else {
                EXPECT_EQ(std::count_if(line.begin(), line.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }), 0)
                    << c.Name << ": " << line;
            }
            const std::string dir = f[2];
            EXPECT_TRUE(dir == "r" || dir == "R" || dir == "d" || dir == "D" || dir == "u") << line;
            if (dir == "u") {
                ++ups;
                EXPECT_EQ(c.Name, "Anfänger-2");
                EXPECT_EQ(f[3], "3") << "the vertical truck";
            }
            // Counted in capitals, so that "red" and "RED" are one colour.
            const std::string colour = UpperAscii(f[4]);
            ++colours[colour];
            colourCases[colour].insert(c.Name);
            if (f.size() == 6) {
                const std::string exit = f[5];
                // The exit of Lehrling-7 is written as a number, though Table lists it with R like
                // its neighbours. For the other cases the row is found from the address of c
                // inside the vector, which works because the loop takes c by reference; a copy
                // would give a meaningless index.
                if (c.Name == "Lehrling-7") {
                    EXPECT_EQ(exit, "2");
                } else if (Table[&c - Texts->data()].Exit == U) {
                    EXPECT_EQ(exit, "u") << c.Name;
                } else {
                    EXPECT_TRUE(exit == "r" || exit == "R") << c.Name;
                }
            }
        }
    }
    EXPECT_EQ(keywords["Case"], 29);
    EXPECT_EQ(keywords["CASE"], 18);
    EXPECT_EQ(keywords["case"], 1);
    EXPECT_EQ(ups, 1);
    for (const char* name : {"AQUA", "BLACK",  "BLUE",    "BROWN",   "DKBLUE",   "DKGRAY",   "GRAY",  "GREEN",
                             "LIME", "LTBLUE", "LTBROWN", "LTGREEN", "LTPURPLE", "LTYELLOW", "OLIVE", "ORANGE",
                             "PINK", "PURPLE", "RED",     "TAN",     "WHITE",    "YELLOW"})
        EXPECT_GE(colours[name], 1) << name;
    // The loop above has found each of its 22 names at least once, so a size of 22 leaves no room
    // for another name. The order matters little for a missing name: colours[name] would add it
    // with count 0, and the loop would report it.
    EXPECT_EQ(colours.size(), 22u) << "no other colour names";
    EXPECT_EQ(colours["BLACK"], 1);
    EXPECT_EQ(colourCases["BLACK"], std::set<std::string>{"Anfänger-8"});
    EXPECT_EQ(colours["BROWN"], 2);
    EXPECT_EQ(colourCases["BROWN"], (std::set<std::string>{"Lehrling-4", "Lehrling-9"}));
}

TEST_F(BuiltinLevels, PlayQualityAndDifficulty)
{
    ASSERT_EQ(Cases->size(), 48u);
    // Holds the positions of all cases explored so far, each with the index of the first case that
    // reached it. Hashes stand in for the full keys: equal layouts always meet, and a chance
    // collision between two cases could cause a false failure but never hide a real match.
    std::unordered_map<std::uint64_t, std::size_t> seen; // layout hash -> case
    std::map<std::string, std::vector<int>> groupMoves;
    // A group not yet entered reads as 0, so its first designed case passes the order check.
    std::map<std::string, int> lastDesigned;
    int hardest = 0;
    std::string hardestName;
    // Lowest and highest number of moves for a group, both ends allowed. Neighbouring bands
    // overlap; the medians at the end keep the groups apart.
    const std::map<std::string, std::pair<int, int>> bands = {{"Anfänger", {4, 13}},
                                                              {"Schüler", {8, 18}},
                                                              {"Lehrling", {14, 28}},
                                                              {"Meister", {24, 38}},
                                                              {"Experte", {40, 1000}}};
    auto hashOf = [](const std::vector<std::uint64_t>& key) {
        // Each step mixes the old hash with the next value, so the order of the values counts.
        // Overflow wraps around, as is defined for unsigned numbers.
        std::uint64_t h = 1469598103934665603ULL;
        for (const std::uint64_t v : key)
            h = (h ^ v) * 1099511628211ULL + (h >> 29);
        return h;
    };

    for (std::size_t i = 0; i < 48; ++i) {
        const TCase& c = (*Cases)[i];
        const std::string& name = c.CaseName;
        // Nothing but the target lies along the target's line.
        const Tvehicle& t = c.Vehicle(c.Target);
        for (int k = 1; k <= c.VehicleCount; ++k) {
            const Tvehicle& v = c.Vehicle(k);
            // Compares rows if the target is horizontal, columns if it is vertical. In Lehrling-7
            // the target lies in row 3, and the other horizontal vehicles lie in rows 1, 2, 4, 5
            // and 6.
            if (k != c.Target && IsHorizontal(v.Dir) == IsHorizontal(t.Dir)) {
                EXPECT_NE(IsHorizontal(v.Dir) ? v.Row : v.Col, IsHorizontal(t.Dir) ? t.Row : t.Col)
                    << name << " vehicle " << k;
            }
        }

        const Puzzle p = Puzzle::FromCase(c);
        const Component comp = Explore(p, 100000);
        // Stops the test, since the search for shared positions below means something only when
        // every reachable position is known.
        ASSERT_TRUE(comp.Complete) << name << ": 100,000 positions or more";
        EXPECT_LE(comp.MostSteps, 14) << name;
        const int moves = comp.Moves[0];
        EXPECT_GT(moves, 0) << name << " must be solvable and not solved";
        EXPECT_TRUE(tools::SolveCase(c).Found) << name;

        for (std::size_t s = 0; s < comp.States.size(); ++s) {
            // emplace leaves an existing entry alone and returns it. Meeting a key again within
            // the same case is allowed; meeting one from another case means that both are the same
            // puzzle begun at different positions.
            const auto [at, added] = seen.emplace(hashOf(LayoutKey(p, comp.States[s], false)), i);
            if (!added) {
                ASSERT_EQ(at->second, i) << name << " shares a position with case " << at->second + 1;
            }
        }
        const std::string group = GroupOf(name);
        // Stands before the exemption below, so the cases written out by hand count towards the
        // medians, and towards the hardest case too.
        groupMoves[group].push_back(moves);
        // Strictly harder: a tie leaves the title with the earlier case.
        if (moves > hardest) {
            hardest = moves;
            hardestName = name;
        }
        if (WrittenOutNames.count(name))
            continue;
        // at() throws for a group without a band, so a new group needs an entry in bands.
        const auto [low, high] = bands.at(group);
        // Seven vehicles allow no more: the generator's best is 22 moves.
        EXPECT_GE(moves, name == "Meister-1" ? 22 : low) << name;
        EXPECT_LE(moves, high) << name;
        // Equal difficulty is allowed. Exempt cases are passed over: Lehrling-8 is measured
        // against Lehrling-6, not against Lehrling-7.
        EXPECT_GE(moves, lastDesigned[group]) << name << " is easier than the case before it";
        lastDesigned[group] = moves;
    }
    // No case is the mirror image (top and bottom exchanged) of another.
    for (std::size_t i = 0; i < 48; ++i) {
        // A second loop, because seen must first hold the positions of all 48 cases. The mirrored
        // start alone is looked up, against every position of the others. A case that reaches its
        // own mirror image passes.
        const Puzzle p = Puzzle::FromCase((*Cases)[i]);
        const auto at = seen.find(hashOf(LayoutKey(p, Pack(p.Start), true)));
        if (at != seen.end()) {
            EXPECT_EQ(at->second, i) << (*Cases)[i].CaseName << " mirrors case " << at->second + 1;
        }
    }

    // Starts at 0 and demands a strict rise, so two groups with the same median fail.
    double previous = 0;
    for (const char* group : {"Anfänger", "Schüler", "Lehrling", "Meister", "Experte"}) {
        const double median = Median(groupMoves[group]);
        EXPECT_GT(median, previous) << group;
        previous = median;
    }
    EXPECT_GE(Median(groupMoves["Experte"]), 45);
    EXPECT_EQ(hardestName, "Experte-10");
    EXPECT_GE(hardest, 51);
}
