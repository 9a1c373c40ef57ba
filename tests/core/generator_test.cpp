// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/generator.h"

#include "levels/parser.h"
#include "solver/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <queue>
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

// Numbers of every group whose puzzles the generator makes quickly.
const Numbered Table[] = {{0, 1}, {0, 4}, {1, 1}, {1, 6}, {2, 2}, {2, 7}, {3, 1}, {3, 8}, {4, 2}};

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

// The same number makes the same puzzle, on every machine: the draws are
// the generator's own, in integers only.
TEST(Generator, ANumberMakesItsOwnPuzzle)
{
    const struct {
        Numbered Which;
        const char* Text;
    } golden[] = {
        {{0, 1},
         "Case,Anfänger-Nr.1\n"
         "2,3,r,2,red,r\n"
         "4,2,d,2,ltpurple\n"
         "5,3,d,3,olive\n"
         "6,3,d,3,lime\n"
         "4,6,r,2,ltyellow\n"},
        {{3, 1},
         "Case,Meister-Nr.1\n"
         "1,3,r,2,red,r\n"
         "1,1,d,2,ltpurple\n"
         "2,1,r,2,olive\n"
         "4,1,r,3,lime\n"
         "3,2,d,2,ltyellow\n"
         "4,2,r,3,purple\n"
         "6,3,d,2,blue\n"
         "2,4,d,2,aqua\n"
         "3,4,r,2,dkgray\n"
         "5,4,d,3,orange\n"
         "3,5,r,2,pink\n"
         "6,5,d,2,ltblue\n"
         "2,6,r,2,gray\n"},
    };
    for (const auto& [which, text] : golden) {
        SCOPED_TRACE(NewPuzzleName(which.Group, which.Number));
        const std::optional<MadePuzzle> made = MakePuzzle(which.Group, which.Number);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->LevelText, text);
        EXPECT_EQ(MakePuzzle(which.Group, which.Number)->LevelText, made->LevelText);
    }
    EXPECT_NE(MakePuzzle(0, 1)->Layout, MakePuzzle(0, 4)->Layout);
}

TEST(Generator, GroupsByName)
{
    EXPECT_EQ(PuzzleGroupByName("Meister"), 3);
    EXPECT_EQ(PuzzleGroupByName("schüler"), 1);
    EXPECT_EQ(PuzzleGroupByName("Meister-Nr.2"), -1);
    EXPECT_EQ(PuzzleGroupByName(""), -1);
}

// A stop ends the generation without a puzzle: asked before it starts,
// and from another thread while it climbs.
TEST(Generator, AStoppedGenerationMakesNothing)
{
    std::stop_source before;
    before.request_stop();
    int reports = 0;
    EXPECT_FALSE(MakePuzzle(4, 3, before.get_token(), [&](const GeneratorProgress&) { ++reports; }));
    EXPECT_EQ(reports, 0);

    std::stop_source during;
    std::optional<MadePuzzle> made;
    std::atomic<int> sets = 0;
    std::thread climb(
        [&] { made = MakePuzzle(4, 3, during.get_token(), [&](const GeneratorProgress& p) { sets = p.Layouts; }); });
    // Number 3 of Experte climbs for more than a minute; stopped after a few sets.
    while (sets < 5)
        std::this_thread::yield();
    during.request_stop();
    climb.join();
    EXPECT_FALSE(made);
}

} // namespace
} // namespace stellhof
