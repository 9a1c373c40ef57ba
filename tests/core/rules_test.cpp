// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "play/rules.h"

#include <gtest/gtest.h>

using namespace stellhof;

// Target A at (1,3), exit right, goal (5,3); B lies on the goal towards the
// exit, C stands upright on the goal column above it.
TEST(Rules, WhoLeavesThroughTheExit)
{
    const TCaseList cases = test::Parse("Case,Exit\n1,3,r,2,red,r\n5,3,r,2,blue\n5,1,d,2,green\n"
                                        "Case,Turned\n1,3,r,2,red,r\n5,3,l,2,blue\n"
                                        "Case,Target\n5,3,r,2,red,r\n");
    ASSERT_EQ(cases.size(), 3u);
    const TCase& exit = cases[0];
    EXPECT_TRUE(LeavesOnRelease(exit, 2));
    EXPECT_TRUE(LeavesOnStep(exit, 2, DirRight));
    EXPECT_FALSE(LeavesOnStep(exit, 2, DirLeft)) << "only a step towards the exit on the right";
    EXPECT_FALSE(LeavesOnRelease(exit, 3)) << "not on the goal";
    EXPECT_FALSE(LeavesOnStep(exit, 3, DirRight));
    EXPECT_FALSE(LeavesOnRelease(cases[1], 2)) << "lying away from the exit";
    EXPECT_TRUE(LeavesOnStep(cases[1], 2, DirRight));
    EXPECT_FALSE(LeavesOnRelease(cases[2], 1)) << "the target never leaves";
    EXPECT_FALSE(LeavesOnStep(cases[2], 1, DirRight));
}

TEST(Rules, ReplayedStepsLeaveTheCounterTwice)
{
    EXPECT_EQ(ReplayedStepsToUncount("AR1"), 2);
    EXPECT_EQ(ReplayedStepsToUncount("BL3"), 6);
    EXPECT_EQ(ReplayedStepsToUncount(""), 0);
}

TEST(Rules, APlaybackCutShortKeepsWhatItPlayed)
{
    struct Row {
        std::size_t Index;
        std::int32_t StepsNotMade;
        MoveList Kept;
    };
    const Row rows[] = {
        {1, 0, {"AR2", "BU1"}},        // ended after a whole move
        {2, 1, {"AR2", "BU1", "CL2"}}, // two of three steps made
        {2, 3, {"AR2", "BU1"}},        // none made: no move of 0 steps
        {0, 2, {}},                    // the first step refused
        {3, 0, {"AR2", "BU1", "CL3"}}, // past the end: all kept
    };
    for (const Row& r : rows) {
        MoveList moves{"AR2", "BU1", "CL3"};
        KeepPlayedMoves(moves, r.Index, r.StepsNotMade);
        EXPECT_EQ(moves, r.Kept) << "index " << r.Index << ", steps not made " << r.StepsNotMade;
    }
}
