// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/generator.h"

#include "levels/parser.h"
#include "levels/set_search.h"
#include "solver/explore.h"
#include "solver/search.h"

#include <gtest/gtest.h>

#include "model/colours.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace stellhof {
namespace {

// The oracle: a plain breadth-first search over vehicle moves on the
// case's own cells, written apart from the generator's search. A position
// is each vehicle's first cell along its axis; a move slides one vehicle
// any number of free cells. New puzzles let no vehicle leave the board.
struct Oracle {
    int Fewest = -1; // vehicle moves from the start to the goal
    std::size_t Reachable = 0;
    int MostSteps = 0; // single-cell steps open in any position
};

Oracle Search(const TCase& c)
{
    using Position = std::vector<int>;
    const int n = c.VehicleCount;
    const auto horizontal = [&](int k) { return IsHorizontal(c.Vehicle(k).Dir); };
    const auto cells = [&](const Position& p) {
        std::array<std::array<int, 6>, 6> grid{};
        for (int k = 1; k <= n; ++k)
            for (int i = 0; i < c.Vehicle(k).Size; ++i) {
                const int col = horizontal(k) ? p[k] + i : c.Vehicle(k).Col - 1;
                const int row = horizontal(k) ? c.Vehicle(k).Row - 1 : p[k] + i;
                grid[row][col] = k;
            }
        return grid;
    };
    Position start(n + 1);
    for (int k = 1; k <= n; ++k)
        start[k] = (horizontal(k) ? c.Vehicle(k).Col : c.Vehicle(k).Row) - 1;
    std::map<Position, int> moves{{start, 0}};
    std::queue<Position> queue;
    queue.push(start);
    Oracle o;
    while (!queue.empty()) {
        const Position p = queue.front();
        queue.pop();
        if (o.Fewest < 0 && p[c.Target] == c.GoalCol - 1)
            o.Fewest = moves[p];
        const auto grid = cells(p);
        int steps = 0;
        for (int k = 1; k <= n; ++k)
            for (const int dir : {-1, 1})
                for (int by = 1;; ++by) {
                    const int at = p[k] + dir * by;
                    const int head = dir < 0 ? at : at + c.Vehicle(k).Size - 1;
                    if (head < 0 || head > 5)
                        break;
                    const int line = (horizontal(k) ? c.Vehicle(k).Row : c.Vehicle(k).Col) - 1;
                    if ((horizontal(k) ? grid[line][head] : grid[head][line]) != 0)
                        break;
                    steps += by == 1 ? 1 : 0;
                    Position next = p;
                    next[k] = at;
                    if (moves.emplace(next, moves[p] + 1).second)
                        queue.push(next);
                }
        o.MostSteps = std::max(o.MostSteps, steps);
    }
    o.Reachable = moves.size();
    return o;
}

TCase Parsed(const MadePuzzle& made)
{
    TCaseList cases = ParseLevelText(made.LevelText);
    EXPECT_EQ(cases.size(), 1u) << made.LevelText;
    return std::move(cases.Items.front());
}

struct Numbered {
    int Group;
    std::uint64_t Number;
};

// Numbers of every group whose puzzles the generator makes quickly. With
// 15 open steps let through, Schüler 24 and Lehrling 8 would make puzzles
// with a position of 15.
const Numbered Table[] = {{0, 1}, {0, 4}, {1, 1}, {1, 6}, {1, 24}, {2, 2}, {2, 7}, {2, 8}, {3, 1}, {3, 8}, {4, 2}};

TEST(Generator, PuzzlesKeepTheRulesAndNeedTheMovesTheSearchFinds)
{
    for (const auto [group, number] : Table) {
        SCOPED_TRACE(NewPuzzleName(group, number));
        const std::optional<MadePuzzle> made = MakePuzzle(group, number);
        ASSERT_TRUE(made);
        const TCase c = Parsed(*made);
        EXPECT_EQ(c.CaseName, NewPuzzleName(group, number));
        // The target's row is left to the target.
        const Tvehicle& target = c.Vehicle(c.Target);
        for (int k = 1; k <= c.VehicleCount; ++k)
            if (k != c.Target) {
                EXPECT_FALSE(IsHorizontal(c.Vehicle(k).Dir) && c.Vehicle(k).Row == target.Row) << "vehicle " << k;
            }
        const Oracle o = Search(c);
        EXPECT_EQ(made->Moves, o.Fewest);
        EXPECT_EQ(made->Reachable, o.Reachable);
        EXPECT_EQ(made->MostSteps, o.MostSteps);
        EXPECT_LT(o.Reachable, 100'000u);
        EXPECT_LE(o.MostSteps, 14);
        const PuzzleGroup& band = PuzzleGroups[static_cast<std::size_t>(group)];
        EXPECT_GE(o.Fewest, band.Fewest);
        EXPECT_LE(o.Fewest, band.Most);
        // And the game's own search solves it.
        SolverFlags flags;
        MoveList way;
        SolveFrom(SearchCase::From(c), c.Grid, flags, {}, way);
        EXPECT_TRUE(flags.Found);
        EXPECT_GE(static_cast<int>(way.size()), o.Fewest);
    }
}

// The same number makes the same puzzle, on every machine and with any
// number of threads: the draws are the generator's own, in integers only,
// and the first climb in order that gets there wins however many run.
// Each group has a number that another draw of the wanted moves changes,
// and all but Anfänger one that the rule of 14 open steps changes; at 15,
// Schüler 24 and Lehrling 8 would make puzzles that break it.
TEST(Generator, ANumberMakesItsOwnPuzzleWithOneThreadOrFour)
{
    const struct {
        Numbered Which;
        const char* Text;
    } golden[] = {
        {{0, 1},
         "Case,Anfänger-Nr.1\n"
         "2,3,r,2,red,r\n"
         "2,1,d,2,ltpurple\n"
         "4,2,r,3,olive\n"
         "4,3,d,2,lime\n"
         "5,3,d,2,ltyellow\n"
         "6,3,d,3,purple\n"},
        {{0, 6},
         "Case,Anfänger-Nr.6\n"
         "2,3,r,2,red,r\n"
         "4,1,d,3,blue\n"
         "6,1,d,3,olive\n"
         "5,2,d,3,tan\n"
         "1,4,d,2,ltblue\n"
         "2,4,d,2,ltyellow\n"
         "3,4,r,2,green\n"
         "1,6,r,3,white\n"},
        {{1, 1},
         "Case,Schüler-Nr.1\n"
         "1,3,r,2,red,r\n"
         "2,1,d,2,ltpurple\n"
         "3,1,r,3,olive\n"
         "4,2,d,2,lime\n"
         "5,2,d,2,ltyellow\n"
         "1,4,r,2,purple\n"
         "3,4,r,2,aqua\n"
         "1,5,d,2,dkgray\n"
         "4,5,r,3,blue\n"
         "2,6,r,2,orange\n"
         "4,6,r,3,pink\n"},
        {{1, 9},
         "Case,Schüler-Nr.9\n"
         "4,3,r,2,red,r\n"
         "2,1,d,3,aqua\n"
         "3,1,r,2,olive\n"
         "6,1,d,2,ltyellow\n"
         "3,2,r,2,ltpurple\n"
         "6,3,d,3,purple\n"
         "1,4,r,3,dkgray\n"
         "5,4,d,2,lime\n"
         "2,5,d,2,dkblue\n"
         "3,6,r,2,orange\n"
         "5,6,r,2,green\n"},
        {{1, 24},
         "Case,Schüler-Nr.24\n"
         "2,3,r,2,red,r\n"
         "3,1,d,2,ltyellow\n"
         "4,1,d,2,green\n"
         "5,1,r,2,ltblue\n"
         "1,2,r,2,olive\n"
         "5,2,d,2,pink\n"
         "1,3,d,2,ltgreen\n"
         "4,3,d,2,dkblue\n"
         "5,4,d,2,ltpurple\n"
         "1,6,r,3,purple\n"
         "4,6,r,3,orange\n"},
        {{2, 1},
         "Case,Lehrling-Nr.1\n"
         "1,3,r,2,red,r\n"
         "1,1,d,2,ltpurple\n"
         "2,1,d,2,olive\n"
         "5,1,d,3,lime\n"
         "3,2,r,2,ltyellow\n"
         "3,3,d,2,purple\n"
         "4,3,d,2,aqua\n"
         "1,4,d,2,blue\n"
         "5,4,r,2,dkgray\n"
         "4,5,r,2,orange\n"
         "6,5,d,2,pink\n"},
        {{2, 4},
         "Case,Lehrling-Nr.4\n"
         "1,3,r,2,red,r\n"
         "4,1,r,3,olive\n"
         "3,2,d,2,dkblue\n"
         "4,2,d,3,ltgreen\n"
         "5,2,r,2,aqua\n"
         "2,4,d,2,yellow\n"
         "5,4,r,2,ltpurple\n"
         "3,5,r,2,orange\n"
         "5,5,d,2,pink\n"
         "1,6,r,2,tan\n"
         "3,6,r,2,ltyellow\n"},
        {{2, 8},
         "Case,Lehrling-Nr.8\n"
         "1,3,r,2,red,r\n"
         "1,1,r,3,blue\n"
         "5,1,r,2,gray\n"
         "3,2,r,2,yellow\n"
         "6,2,d,2,orange\n"
         "3,3,d,2,dkgray\n"
         "4,3,d,2,ltgreen\n"
         "6,4,d,2,brown\n"
         "1,5,d,2,olive\n"
         "2,5,r,2,ltblue\n"
         "4,6,r,2,green\n"},
        {{3, 2},
         "Case,Meister-Nr.2\n"
         "3,3,r,2,red,r\n"
         "1,1,r,3,ltpurple\n"
         "5,1,d,2,white\n"
         "2,2,d,2,ltyellow\n"
         "3,2,r,2,purple\n"
         "5,3,d,2,green\n"
         "1,4,r,2,gray\n"
         "3,4,d,2,dkblue\n"
         "5,5,r,2,blue\n"},
        {{3, 3},
         "Case,Meister-Nr.3\n"
         "2,3,r,2,red,r\n"
         "1,1,d,3,lime\n"
         "3,1,d,2,gray\n"
         "4,1,r,3,green\n"
         "4,2,d,2,pink\n"
         "6,2,d,3,tan\n"
         "1,4,r,2,ltpurple\n"
         "4,4,r,2,blue\n"
         "2,5,r,2,orange\n"
         "5,5,r,2,ltgreen\n"},
        {{4, 2},
         "Case,Experte-Nr.2\n"
         "1,3,r,2,red,r\n"
         "1,1,d,2,ltpurple\n"
         "3,1,r,2,white\n"
         "5,1,r,2,ltyellow\n"
         "2,2,r,3,purple\n"
         "6,2,d,2,gray\n"
         "3,3,d,2,green\n"
         "4,3,d,2,ltblue\n"
         "5,4,r,2,dkblue\n"
         "1,5,r,3,blue\n"
         "5,5,d,2,orange\n"
         "6,5,d,2,lime\n"
         "1,6,r,2,dkgray\n"},
        {{4, 6},
         "Case,Experte-Nr.6\n"
         "3,3,r,2,red,r\n"
         "3,1,d,2,blue\n"
         "4,1,d,2,olive\n"
         "5,1,r,2,tan\n"
         "1,2,r,2,ltblue\n"
         "5,2,d,2,ltyellow\n"
         "6,2,d,2,green\n"
         "1,3,d,2,white\n"
         "3,4,r,2,aqua\n"
         "5,4,r,2,pink\n"
         "1,5,r,3,ltpurple\n"
         "4,5,d,2,ltgreen\n"
         "1,6,r,3,dkblue\n"},
    };
    for (const auto& [which, text] : golden) {
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(NewPuzzleName(which.Group, which.Number) + " on " + std::to_string(threads));
            MakeOptions options;
            options.Threads = threads;
            const std::optional<MadePuzzle> made = MakePuzzle(which.Group, which.Number, {}, {}, options);
            ASSERT_TRUE(made);
            EXPECT_EQ(made->LevelText, text);
        }
    }
}

// The layouts of a run: the numbers 1 to 300 of Anfänger repeat one at
// most four times, as a pool of 10,000 would.
TEST(Generator, NumbersRarelyRepeatALayout)
{
    std::set<std::vector<std::uint64_t>> layouts;
    int repeats = 0;
    for (std::uint64_t number = 1; number <= 300; ++number) {
        MakeOptions one;
        one.Threads = 1;
        const std::optional<MadePuzzle> made = MakePuzzle(0, number, {}, {}, one);
        ASSERT_TRUE(made);
        repeats += layouts.insert(made->Layout).second ? 0 : 1;
    }
    EXPECT_LE(repeats, 4);
}

// A layout the caller refuses is passed over: the same number makes
// another one, the same on one thread and on four.
TEST(Generator, ARefusedLayoutIsPassedOver)
{
    for (const auto [group, number] : {Numbered{0, 2}, Numbered{2, 2}}) {
        SCOPED_TRACE(NewPuzzleName(group, number));
        const std::optional<MadePuzzle> first = MakePuzzle(group, number);
        ASSERT_TRUE(first);
        std::optional<std::string> again;
        for (const int threads : {1, 4}) {
            MakeOptions options;
            options.Threads = threads;
            int asked = 0;
            options.Accept = [&](const std::vector<std::uint64_t>& layout) {
                ++asked;
                return layout != first->Layout;
            };
            const std::optional<MadePuzzle> other = MakePuzzle(group, number, {}, {}, options);
            ASSERT_TRUE(other);
            EXPECT_NE(other->Layout, first->Layout);
            EXPECT_GE(asked, 2);
            EXPECT_EQ(ParseLevelText(other->LevelText).size(), 1u);
            if (again) {
                EXPECT_EQ(other->LevelText, *again);
            }
            again = other->LevelText;
        }
    }
}

// CIEDE2000 of two sRGB colours, worked out here from its formulas (sRGB
// to CIELAB under D65, then the weighted lightness, chroma and hue terms).
double DeltaE2000(ColorValue one, ColorValue two)
{
    const auto lab = [](ColorValue v) {
        const auto linear = [](std::uint32_t c) {
            const double x = c / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        const double r = linear(v & 0xFF), g = linear(v >> 8 & 0xFF), b = linear(v >> 16 & 0xFF);
        const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
        const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
        const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
        const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto [l1, a1, b1] = lab(one);
    const auto [l2, a2, b2] = lab(two);
    constexpr double pi = 3.14159265358979323846;
    const auto rad = [&](double degrees) { return degrees * pi / 180; };
    const double c7 = std::pow((std::hypot(a1, b1) + std::hypot(a2, b2)) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1 = std::hypot(a1p, b1), c2 = std::hypot(a2p, b2);
    const auto hue = [&](double b, double a) {
        const double h = std::atan2(b, a) * 180 / pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = c1 == 0 ? 0 : hue(b1, a1p), h2 = c2 == 0 ? 0 : hue(b2, a2p);
    double dh = h2 - h1;
    if (c1 * c2 == 0)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = l2 - l1, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lm = (l1 + l2) / 2, cm = (c1 + c2) / 2;
    double hm = h1 + h2;
    if (c1 * c2 != 0)
        hm = std::abs(h1 - h2) <= 180 ? hm / 2 : hm < 360 ? (hm + 360) / 2 : (hm - 360) / 2;
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                     0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    const double turn = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double cm7 = std::pow(cm, 7);
    const double rt = -std::sin(rad(2 * turn)) * 2 * std::sqrt(cm7 / (cm7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * dC / sc * dH / sh);
}

std::string Upper(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The colours a level text names, read from its lines: vehicle k's word.
std::vector<std::string> ColourWords(const std::string& levelText)
{
    std::vector<std::string> words;
    std::istringstream lines(levelText);
    std::string line;
    std::getline(lines, line); // the case's name
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        words.push_back(fields.at(4));
    }
    return words;
}

TEST(Generator, TheFormulaGivesThePublishedDifferences)
{
    // Pure black and white are 100 apart; blue and its darker shade, as
    // the formula's authors' own spreadsheet gives for these values.
    EXPECT_NEAR(DeltaE2000(RGBColor(0, 0, 0), RGBColor(255, 255, 255)), 100.0, 0.01);
    EXPECT_NEAR(DeltaE2000(RGBColor(255, 0, 0), RGBColor(255, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(DeltaE2000(RGBColor(255, 0, 0), RGBColor(0, 0, 255)),
                DeltaE2000(RGBColor(0, 0, 255), RGBColor(255, 0, 0)), 1e-9);
}

// Vehicles that touch, side by side or end to end, wear colours at least
// 20 apart by CIEDE2000, and no two vehicles share a colour's German word.
TEST(Generator, TouchingVehiclesWearColoursApart)
{
    int touching = 0;
    for (int group = 0; group < static_cast<int>(PuzzleGroups.size()); ++group)
        for (std::uint64_t number = 1; number <= (group < 3 ? 8u : 2u); ++number) {
            SCOPED_TRACE(NewPuzzleName(group, number));
            const std::optional<MadePuzzle> made = MakePuzzle(group, number);
            ASSERT_TRUE(made);
            const TCase c = Parsed(*made);
            const std::vector<std::string> words = ColourWords(made->LevelText);
            ASSERT_EQ(static_cast<int>(words.size()), c.VehicleCount);
            std::set<std::string_view> stems;
            for (const std::string& word : words)
                EXPECT_TRUE(stems.insert(ColourStem(ColourByName(Upper(word)))).second) << word;
            for (int one = 1; one <= c.VehicleCount; ++one)
                for (int two = one + 1; two <= c.VehicleCount; ++two) {
                    bool touch = false;
                    const Tvehicle& v1 = c.Vehicle(one);
                    const Tvehicle& v2 = c.Vehicle(two);
                    for (int i = 0; i < v1.Size; ++i)
                        for (int j = 0; j < v2.Size; ++j) {
                            const bool h1 = IsHorizontal(v1.Dir), h2 = IsHorizontal(v2.Dir);
                            const int dc = (v1.Col + (h1 ? i : 0)) - (v2.Col + (h2 ? j : 0));
                            const int dr = (v1.Row + (h1 ? 0 : i)) - (v2.Row + (h2 ? 0 : j));
                            touch = touch || std::abs(dc) + std::abs(dr) == 1;
                        }
                    if (!touch)
                        continue;
                    ++touching;
                    const std::string& w1 = words[static_cast<std::size_t>(one - 1)];
                    const std::string& w2 = words[static_cast<std::size_t>(two - 1)];
                    EXPECT_GE(DeltaE2000(ColourByName(Upper(w1)), ColourByName(Upper(w2))), 20.0) << w1 << " " << w2;
                }
        }
    EXPECT_GT(touching, 100);
}

TEST(Generator, GroupsByName)
{
    EXPECT_EQ(PuzzleGroupByName("Meister"), 3);
    EXPECT_EQ(PuzzleGroupByName("schüler"), 1);
    EXPECT_EQ(PuzzleGroupByName("Meister-Nr.2"), -1);
    EXPECT_EQ(PuzzleGroupByName(""), -1);
}

// A stop ends the generation without a puzzle: asked before it starts,
// and from another thread while it climbs, with one thread and with four.
TEST(Generator, AStoppedGenerationMakesNothing)
{
    std::stop_source before;
    before.request_stop();
    int reports = 0;
    EXPECT_FALSE(MakePuzzle(4, 3, before.get_token(), [&](const GeneratorProgress&) { ++reports; }));
    EXPECT_EQ(reports, 0);

    for (const int threads : {1, 4}) {
        std::stop_source during;
        std::optional<MadePuzzle> made;
        std::atomic<int> sets = 0;
        MakeOptions options;
        options.Threads = threads;
        std::thread climb([&] {
            made = MakePuzzle(
                4, 3, during.get_token(), [&](const GeneratorProgress& p) { sets = p.Layouts; }, options);
        });
        // Number 3 of Experte climbs for seconds; stopped after a few sets.
        while (sets < 5)
            std::this_thread::yield();
        during.request_stop();
        climb.join();
        EXPECT_FALSE(made);
    }
}

// The search of one set looks at the stop as it goes: asked before it
// starts, it ends after a few thousand of a set's many positions.
TEST(Generator, TheSearchOfOneSetLooksAtTheStop)
{
    // A vertical car in each column, each anywhere on it: 5^6 positions.
    Puzzle p;
    for (std::uint8_t column = 0; column < 6; ++column) {
        p.Pieces.push_back(Piece{false, column, 2, false});
        p.Start.push_back(3);
    }
    const Component whole = Explore(p, 1'000'000);
    ASSERT_TRUE(whole.Complete);
    ASSERT_EQ(whole.States.size(), 15625u);
    std::stop_source stop;
    stop.request_stop();
    const Component stopped = Explore(p, 1'000'000, stop.get_token());
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_FALSE(stopped.Complete);
    EXPECT_LT(stopped.States.size(), whole.States.size());
}

// The search that scores a vehicle set for the climbs looks at its halt as
// it goes, not only before it starts: one that answers true from its
// first, second or fourth look ends the search with no score, though the
// set has many more positions than are searched between two looks. The
// same search then scores the set as before.
TEST(Generator, TheSearchOfAClimbsSetEndsAtItsHalt)
{
    MakeOptions options;
    options.Threads = 1;
    const std::optional<MadePuzzle> made = MakePuzzle(2, 8, {}, {}, options);
    ASSERT_TRUE(made);
    const TCase c = Parsed(*made);
    const Puzzle set = Puzzle::FromCase(c);
    ASSERT_EQ(set.Target, 0) << made->LevelText;
    constexpr int most = 60;
    SetSearch search;
    std::vector<State> living;
    const std::function<bool()> never = [] { return false; };
    const int whole = search.Score(set, most, never, &living);
    ASSERT_GT(living.size(), 4 * SetSearch::HaltEvery);
    EXPECT_GE(whole, Search(c).Fewest);
    for (const int looks : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(looks) + " looks before the halt");
        int asked = 0;
        std::vector<State> collected;
        const std::function<bool()> halt = [&] { return ++asked > looks; };
        const int halted = search.Score(set, most, halt, &collected);
        EXPECT_EQ(halted, -1);
        // Ended at the first true, not asked again.
        EXPECT_EQ(asked, looks + 1);
        EXPECT_TRUE(collected.empty());
    }
    std::vector<State> again;
    EXPECT_EQ(search.Score(set, most, never, &again), whole);
    EXPECT_EQ(again, living);
}

// A stop asked from the progress ends the generation: no puzzle, and no
// report after it. How soon it is answered (the generator looks at the
// stop inside a vehicle set's search too) is measured by generator_bench,
// not here: a bound on the clock failed on a loaded machine under the
// sanitizers (173 ms against 100).
TEST(Generator, AStopFromTheProgressEndsTheGeneration)
{
    for (const int threads : {1, 4}) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::stop_source stop;
            int reports = 0;
            MakeOptions options;
            options.Threads = threads;
            const std::optional<MadePuzzle> made = MakePuzzle(
                4, 3 + static_cast<std::uint64_t>(attempt), stop.get_token(),
                [&](const GeneratorProgress&) {
                    if (++reports == 3)
                        stop.request_stop();
                },
                options);
            EXPECT_FALSE(made) << threads << " threads, number " << 3 + attempt;
            EXPECT_EQ(reports, 3) << "a report after the stop: " << threads << " threads, number " << 3 + attempt;
        }
    }
}

} // namespace
} // namespace stellhof
