/*
 * Pins the text lines the level tools print for a level, its vehicles and its solution, and which
 * paths yield no level text.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace stellhof;

TEST(LevelTool, CheckAndSolveLines)
{
    // Colours print blue byte first: the red target reads 0000FF, the blue truck FF0000.
    const TCase& a1 = test::Fixture("Anfänger-1");
    EXPECT_EQ(tools::CheckLine(1, a1), "01 Anfänger-1 vehicles=4 target=1 exit=R goal=5,3");
    EXPECT_EQ(tools::VehicleLine(1, a1.Vehicle(1)), "  1 col=2 row=3 dir=1 size=2 color=0000FF");
    EXPECT_EQ(tools::VehicleLine(2, a1.Vehicle(2)), "  2 col=4 row=2 dir=3 size=3 color=FF0000");
    EXPECT_EQ(tools::CheckLine(12, test::Fixture("Anfänger-5")), "12 Anfänger-5 vehicles=7 target=1 exit=U goal=1,1");

    // steps counts cells, not moves: 2+1+2+3 makes 8. What stands from keys= up to search= is left
    // uncompared.
    const tools::SolveReport report = tools::SolveCase(a1);
    const std::string line = tools::SolveLine(1, a1, report);
    EXPECT_EQ(line.substr(0, line.find(" keys=")), "01 Anfänger-1 found=1 steps=8 expanded=117");
    EXPECT_EQ(line.substr(line.find(" search=")), " search=CL2,DR1,BD2,AR3 moves=CL2,DR1,BD2,AR3");

    // The two gray trucks fill column 4, rows 1-3 and 4-6, so neither can move and the red car
    // never passes.
    const TCaseList none = test::Parse("Case,Walled\n1,3,r,2,red,r\n4,1,d,3,gray\n4,4,d,3,gray\n");
    const std::string failed = tools::SolveLine(3, none[0], tools::SolveCase(none[0]));
    EXPECT_EQ(failed.substr(0, 24), "03 Walled found=0 steps=");
    EXPECT_EQ(failed.substr(failed.find(" search=")), " search= moves=");
}

TEST(LevelTool, UnreadableFile)
{
    EXPECT_FALSE(tools::ReadLevelFile("/nonexistent/level.txt").has_value());
    EXPECT_FALSE(tools::ReadLevelFile("/").has_value()) << "a directory";
    EXPECT_EQ(tools::ReadLevelFile(std::string(STELLHOF_FIXTURES) + "/written_out.txt")->substr(0, 12), "; Case,level");
}
