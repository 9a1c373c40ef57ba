// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"
#include "solver/compaction.h"
#include "solver/search.h"

#include <gtest/gtest.h>

using namespace stellhof;
using stellhof::test::Fixture;
using stellhof::test::Parse;

namespace {

// The window's search: from its board as it stands.
void SearchBoard(const TCase& board, SolverFlags& flags, const SolverHooks& hooks, MoveList& result, SearchStats* stats)
{
    SolveFrom(SearchCase::From(board), board.Grid, flags, hooks, result, stats);
}

MoveList Split(std::string_view text)
{
    MoveList moves;
    for (std::size_t i = 0; i < text.size(); i += 4)
        moves.emplace_back(text.substr(i, 3));
    return moves;
}

} // namespace

TEST(Search, WrittenOutCasesGiveTheirKnownWays)
{
    struct Row {
        const char* Name;
        int Steps;
        std::int64_t Expanded; // -1: not checked
        const char* Search;
        const char* Moves;
    };
    const Row rows[] = {
        {"Anfänger-1", 8, 117, "CL2 DR1 BD2 AR3", "CL2 DR1 BD2 AR3"},
        {"Anfänger-5", 7, -1, "EU1 GL1 FD1 DD1 CR1 BR1 AU1", "EU1 GL1 FD1 DD1 CR1 BR1 AU1"},
        {"Lehrling-10", 18, -1, "GD1 CR2 DU2 EU2 HL3 ED1 BR1 IL1 GD1 BR2 JD1 BR1",
         "GD1 CR2 DU2 EU2 HL3 ED1 BR1 IL1 GD1 JD1 BR3"},
        {"Lehrling-7", -1, -1,
         "GL1 IU2 DR1 ER1 FR1 KU2 DR1 ER1 FR1 LU2 DR1 HD1 BR1 AD1 ER1 HD1 CR1 AD1 GL1 AD1 BL1 AD1 CL1 HU4 BR1 CR1 "
         "AU2 DL3 EL3 ID2 BR1 KD1 BR1 LD1 BR1",
         "GL1 IU2 DR1 ER1 FR1 KU2 DR1 ER1 FR1 LU2 DR1 HD1 BR1 AD1 ER1 HD1 CR1 AD2 GL1 BL1 AD1 CL1 HU4 BR1 CR1 "
         "AU2 DL3 EL3 ID2 KD1 LD1 BR3"},
    };
    for (const Row& r : rows) {
        const SolveReport report = SolveCase(Fixture(r.Name));
        ASSERT_TRUE(report.Found) << r.Name;
        if (r.Steps >= 0) {
            EXPECT_EQ(report.Stats.Steps, r.Steps) << r.Name;
        }
        if (r.Expanded >= 0) {
            EXPECT_EQ(report.Stats.Expanded, r.Expanded) << r.Name;
        }
        EXPECT_EQ(report.Search, Split(r.Search)) << r.Name;
        EXPECT_EQ(report.Moves, Split(r.Moves)) << r.Name;
    }
    EXPECT_EQ(SolveCase(Fixture("Lehrling-7")).Search.size(), 35u);
}

TEST(Search, StartOnGoalGivesEmptyResult)
{
    const TCaseList cases = Parse("Case,AtGoal\n5,3,r,2,red,r\n");
    SolverFlags flags;
    MoveList result{"XX1"};
    SearchStats stats;
    SearchBoard(cases[0], flags, {}, result, &stats);
    EXPECT_TRUE(flags.Found);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(stats.Expanded, 1);
}

TEST(Search, NoWayLeavesResultAndRestoresCursor)
{
    const TCaseList cases = Parse("Case,Walled\n1,3,r,2,red,r\n4,1,d,3,gray\n4,4,d,3,gray\n");
    SolverFlags flags;
    MoveList result{"AR1"};
    std::vector<bool> cursor;
    int pumps = 0;
    SolverHooks hooks;
    hooks.SetBusyCursor = [&](bool busy) { cursor.push_back(busy); };
    hooks.ProcessMessages = [&] { ++pumps; };
    SearchStats stats;
    SearchBoard(cases[0], flags, hooks, result, &stats);
    EXPECT_FALSE(flags.Found);
    EXPECT_EQ(result, MoveList{"AR1"});
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(pumps, stats.Expanded) << "one message pump per position";
    EXPECT_GT(stats.Expanded, 1);
}

TEST(Search, AbortEndsAtTheNextPositionButNotAGoalAlreadyTaken)
{
    const TCase& a1 = Fixture("Anfänger-1");
    SolverFlags flags;
    MoveList result;
    SolverHooks hooks;
    int pumps = 0;
    hooks.ProcessMessages = [&] {
        if (++pumps == 3)
            flags.Abort = true;
    };
    SearchStats stats;
    SearchBoard(a1, flags, hooks, result, &stats);
    EXPECT_FALSE(flags.Found);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(stats.Expanded, 3);

    // An abort raised in the pump of the iteration that takes the goal out.
    const TCaseList atGoal = Parse("Case,AtGoal\n5,3,r,2,red,r\n");
    hooks.ProcessMessages = [&] { flags.Abort = true; };
    SearchBoard(atGoal[0], flags, hooks, result, &stats);
    EXPECT_TRUE(flags.Found);
}

TEST(Search, VehiclesNumberedAboveTheTargetLeaveAtTheExit)
{
    // Only a vehicle that drives out clears the target's way.
    const TCaseList cases = Parse("Case,CarLeaves\n1,1,d,2,gray\n1,3,r,2,red,r\n1,4,r,2,gray\n4,3,r,2,blue\n"
                                  "Case,TruckLeaves\n1,3,r,2,red,r\n3,3,r,3,blue\n"
                                  "Case,LowerNumberStays\n4,3,r,2,blue\n1,3,r,2,red,r\n"
                                  "Case,VerticalStays\n1,3,r,2,red,r\n6,2,d,2,blue\n5,2,d,2,blue\n");
    ASSERT_EQ(cases.size(), 4u);
    // Without the leaving rule neither of the first two could be solved.
    const struct {
        bool Found;
        int Steps;
    } expected[] = {{true, 5}, {true, 5}, {false, 0}, {true, 6}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SolveReport report = SolveCase(cases[i]);
        EXPECT_EQ(report.Found, expected[i].Found) << cases[i].CaseName;
        EXPECT_EQ(report.Stats.Steps, expected[i].Steps) << cases[i].CaseName;
    }
    EXPECT_EQ(SolveCase(cases[1]).Moves, (MoveList{"BR1", "AR4"}));
}

TEST(Search, PositionsAfterLeavingAreTheirOwn)
{
    // The target is walled in. Car D (numbered above it) can only drive out
    // through (6, 3); car E moves in column 6. Reachable: D there or gone,
    // with E at each of its five places. A vehicle that left is a blank in
    // the key, so the gone positions are told from the others.
    const TCaseList cases = Parse("Case,Walled\n1,3,r,2,red,r\n3,1,d,3,gray\n3,4,d,3,gray\n4,3,r,2,blue\n"
                                  "6,4,d,2,green\n");
    ASSERT_EQ(cases.size(), 1u);
    const SolveReport report = SolveCase(cases[0]);
    EXPECT_FALSE(report.Found);
    EXPECT_EQ(report.Stats.Keys, 10);
    EXPECT_EQ(report.Stats.Expanded, 11) << "the start, then each key once";
    EXPECT_EQ(SolveCase(Fixture("Anfänger-1")).Stats.Keys, 118);
}

// The search gives up once it has stored more keys than its limit, not
// when it reaches the limit: the walled case has exactly ten.
TEST(Search, GivesUpOnlyBeyondTheKeyLimit)
{
    const TCaseList cases = Parse("Case,Walled\n1,3,r,2,red,r\n3,1,d,3,gray\n3,4,d,3,gray\n4,3,r,2,blue\n"
                                  "6,4,d,2,green\n");
    ASSERT_EQ(cases.size(), 1u);
    const SolveReport atLimit = SolveCase(cases[0], 10);
    EXPECT_FALSE(atLimit.Stats.Limited);
    EXPECT_EQ(atLimit.Stats.Keys, 10);
    EXPECT_EQ(atLimit.Stats.Expanded, 11) << "searched to the end";
    const SolveReport beyond = SolveCase(cases[0], 9);
    EXPECT_TRUE(beyond.Stats.Limited);
    EXPECT_LT(beyond.Stats.Expanded, 11);
}

// A workspace keeps the nodes of a search for the next one, up to its
// limit; a search that needed more gives them back at its end.
TEST(Search, AWorkspaceKeepsOnlyWhatItMayKeep)
{
    const TCase& a1 = Fixture("Anfänger-1");
    SearchWorkspace space;
    SolverFlags flags;
    MoveList result;
    SolveFrom(SearchCase::From(a1), a1.Grid, flags, {}, result, nullptr, 0, &space);
    ASSERT_TRUE(flags.Found);
    EXPECT_GT(space.Nodes.capacity(), 0u) << "kept for the next search";
    space.KeptNodes = 16; // Anfänger-1 needs more
    SolveFrom(SearchCase::From(a1), a1.Grid, flags, {}, result, nullptr, 0, &space);
    ASSERT_TRUE(flags.Found);
    EXPECT_EQ(space.Nodes.capacity(), 0u) << "given back";
}

TEST(Search, MoreThanSixteenSuccessorsDoNotEndTheSearch)
{
    // Six vertical cars in rows 3-4 and two cars in each of rows 1 and 6
    // give the start position 18 single-cell steps.
    const TCaseList cases = Parse("Case,Crowded\n1,3,d,2,red,d\n2,3,d,2,gray\n3,3,d,2,gray\n4,3,d,2,gray\n"
                                  "5,3,d,2,gray\n6,3,d,2,gray\n2,1,r,2,blue\n5,1,r,2,blue\n2,6,r,2,blue\n"
                                  "5,6,r,2,blue\n");
    ASSERT_EQ(cases.size(), 1u);
    const SolveReport report = SolveCase(cases[0]);
    EXPECT_EQ(report.Stats.MostSuccessors, 18);
    EXPECT_TRUE(report.Found);
    EXPECT_EQ(report.Moves, MoveList{"AD2"});
}
