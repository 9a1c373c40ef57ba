// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fixtures.h"

#include "levelkit.h"
#include "levels/bounded_random.h"
#include "solver/explore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <unistd.h>

using namespace stellhof;

// Checks the level tool by calling its functions in process and comparing the text they return, so
// a changed word, space or field order in a line fails here. Cases come from named fixtures, from
// level text parsed in place, or from temporary files read back with ReadLevelFile and then
// parsed. Where part of a line may vary, a test cuts it at a field name and compares the rest. The
// last test turns to the random draws and pins their exact sequence.
TEST(LevelTool, CheckAndSolveLines)
{
    const TCase& a1 = test::Fixture("Anfänger-1");
    EXPECT_EQ(tools::CheckLine(1, a1), "01 Anfänger-1 vehicles=4 target=1 exit=R goal=5,3");
    EXPECT_EQ(tools::VehicleLine(1, a1.Vehicle(1)), "  1 col=2 row=3 dir=1 size=2 color=0000FF");
    EXPECT_EQ(tools::VehicleLine(2, a1.Vehicle(2)), "  2 col=4 row=2 dir=3 size=3 color=FF0000");
    EXPECT_EQ(tools::CheckLine(12, test::Fixture("Anfänger-5")), "12 Anfänger-5 vehicles=7 target=1 exit=U goal=1,1");

    const tools::SolveReport report = tools::SolveCase(a1);
    const std::string line = tools::SolveLine(1, a1, report);
    // Steps add up the distances of the moves: CL2, DR1, BD2 and AR3 give 2 + 1 + 2 + 3 = 8. What
    // stands between " keys=" and " search=" is left unchecked, but the expanded count is pinned.
    EXPECT_EQ(line.substr(0, line.find(" keys=")), "01 Anfänger-1 found=1 steps=8 expanded=117");
    EXPECT_EQ(line.substr(line.find(" search=")), " search=CL2,DR1,BD2,AR3 moves=CL2,DR1,BD2,AR3");

    // The two size 3 vehicles fill column 4, rows 1 to 3 and 4 to 6, so neither can move and the
    // red one in row 3 cannot pass.
    const TCaseList none = test::Parse("Case,Walled\n1,3,r,2,red,r\n4,1,d,3,gray\n4,4,d,3,gray\n");
    const std::string failed = tools::SolveLine(3, none[0], tools::SolveCase(none[0]));
    // The first 24 characters end just after "steps=", so its value is not compared.
    EXPECT_EQ(failed.substr(0, 24), "03 Walled found=0 steps=");
    EXPECT_EQ(failed.substr(failed.find(" search=")), " search= moves=");
}

// A file of its own for one test, removed afterwards.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        char name[] = "/tmp/stellhof-levelkit-XXXXXX";
        // mkstemp writes the chosen name over the X's, so the name must be a writable array and is
        // copied to Path_ only after the call.
        const int fd = mkstemp(name);
        Path_ = name;
        std::size_t written = 0;
        // write may take fewer bytes than asked, so each round goes on from the offset reached.
        // Empty input skips the loop and leaves an empty file.
        while (fd >= 0 && written < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        if (fd >= 0)
            close(fd);
    }
    ~TempFile() { std::remove(Path_.c_str()); }
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
};

TEST(LevelTool, ReadingSaysWhyItFailed)
{
    const std::pair<std::string, std::string> failures[] = {
        {"/nonexistent/level.txt", "No such file or directory"},
        {"/", "Is a directory"},
        {"/proc/self/mem", "Input/output error"}, // opens, but reading fails
    };
    for (const auto& [path, reason] : failures) {
        // A fresh string for each path, so that a reason left from the round before cannot pass
        // for this one.
        std::string error;
        EXPECT_FALSE(tools::ReadLevelFile(path, error).has_value()) << path;
        EXPECT_EQ(error, reason) << path;
    }
    std::string error;
    const TempFile level("; Case,level\nCase,A\n1,3,r,2,red,r\n");
    EXPECT_EQ(tools::ReadLevelFile(level.Path(), error), "; Case,level\nCase,A\n1,3,r,2,red,r\n");

    // One byte over the limit is the smallest size refused; the file of exactly the limit below
    // must still be read whole.
    const TempFile large(std::string(tools::MaxLevelFileBytes + 1, '\n'));
    EXPECT_FALSE(tools::ReadLevelFile(large.Path(), error).has_value());
    EXPECT_EQ(error, "larger than 1024 KiB, too large for a level text");
    const TempFile limit(std::string(tools::MaxLevelFileBytes, '\n'));
    EXPECT_EQ(tools::ReadLevelFile(limit.Path(), error)->size(), tools::MaxLevelFileBytes);
}

TEST(LevelTool, ByteOrderMarkIsSkipped)
{
    // The literal is split because a hex escape takes in all hex digits that follow: joined up,
    // the "Ca" of "Case" would become part of \xBF.
    const TempFile marked("\xEF\xBB\xBF"
                          "Case,Marked\n1,3,r,2,red,r\n");
    std::string error;
    const auto text = tools::ReadLevelFile(marked.Path(), error);
    ASSERT_TRUE(text.has_value());
    const TCaseList cases = tools::ParseLevelText(*text);
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0].CaseName, "Marked");
}

TEST(LevelTool, OnlyAByteOrderMarkIsSkipped)
{
    // U+FEC0 also starts with EF BB; its three bytes stay.
    const std::string bytes = "\xEF\xBB\x80\nCase,Kept\n1,3,r,2,red,r\n";
    const TempFile file(bytes);
    std::string error;
    const auto text = tools::ReadLevelFile(file.Path(), error);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, bytes);
}

// A group's median counts the cases the search solved, not one it gave up
// on (its analysis may still know the fewest moves).
TEST(LevelTool, GroupMedianLeavesOutAGivenUpSearch)
{
    const TCaseList cases = test::Parse("Case,Free\n1,3,r,2,red,r\nCase,Free\n1,3,r,2,red,r\n");
    ASSERT_EQ(cases.size(), 2u);
    std::vector<tools::GroupTally> groups;
    CaseStats stats;
    stats.Moves = 1;
    tools::SolveReport solved;
    solved.Found = true;
    tools::CountInGroup(groups, cases[0], stats, solved);
    // Were this case counted, the median would be (1 + 9) / 2 = 5 instead of 1. It still counts in
    // cases=2.
    stats.Moves = 9;
    tools::SolveReport givenUp;
    givenUp.Stats.Limited = true;
    tools::CountInGroup(groups, cases[1], stats, givenUp);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(tools::GroupLine(groups[0]), "group=Free cases=2 median=1");
}

TEST(LevelTool, NamesArePrintable)
{
    EXPECT_EQ(tools::Printable("Anfänger-1 ÿ"), "Anfänger-1 ÿ");
    // Control characters come out as \x and two hex digits, with no short forms such as \r. C2 9B
    // is the control character U+009B and is escaped byte by byte, while C2 A0, the no-break
    // space, stays as it is.
    EXPECT_EQ(tools::Printable("a\x1b]0;t\x07\r\b\x7f\xc2\x9b\xc2\xa0z"),
              "a\\x1b]0;t\\x07\\x0d\\x08\\x7f\\xc2\\x9b\xc2\xa0z");
}

TEST(LevelTool, StatsCountEveryWayToTheGoal)
{
    // Fewest moves where a vehicle must drive out (no way back) and where
    // there is no way at all.
    const TCaseList cases = test::Parse("Case,TruckLeaves\n1,3,r,2,red,r\n3,3,r,3,blue\n"
                                        "Case,CarLeaves\n1,1,d,2,gray\n1,3,r,2,red,r\n1,4,r,2,gray\n4,3,r,2,blue\n"
                                        "Case,Walled\n1,3,r,2,red,r\n4,1,d,3,gray\n4,4,d,3,gray\n"
                                        "Case,Free\n1,3,r,2,red,r\n");
    ASSERT_EQ(cases.size(), 4u);
    const char* lines[] = {
        "01 TruckLeaves moves=2 steps=5 reachable=",
        "02 CarLeaves moves=2 steps=5 reachable=",
        "03 Walled moves=none steps=none reachable=",
        "04 Free moves=1 steps=4 reachable=",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string line =
            tools::StatsLine(static_cast<int>(i + 1), cases[i], Measure(cases[i]), tools::SolveCase(cases[i]));
        // Only the part up to "reachable=" is compared. In Free the car drives from column 1 to 5,
        // 4 steps; the first two cases need one move and one step more for the vehicle in its way.
        EXPECT_EQ(line.substr(0, std::string(lines[i]).size()), lines[i]) << line;
    }
    EXPECT_EQ(tools::MedianText({}), "none");
    EXPECT_EQ(tools::MedianText({3, 1, 2}), "2");
    // An even count takes the mean of the middle two after sorting: 1, 2, 3, 4 gives (2 + 3) / 2 =
    // 2.5.
    EXPECT_EQ(tools::MedianText({4, 1, 2, 3}), "2.5");
}

// The generator's bounded numbers are ours, the same with every C++
// library: these from seed 1 are what libstdc++ on a 64-bit machine draws.
TEST(BoundedRandom, TheSameNumbersEverywhere)
{
    // The C++ standard fixes this engine's output for a seed but not how distributions use it, so
    // the values below depend on DrawBetween's own method.
    std::mt19937_64 random(1);
    std::vector<std::uint64_t> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(DrawBetween(random, 0, 999999999999u));
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{133876644012u, 136407036366u, 451214903844u, 21024228416u,
                                                 350898113782u, 911358047911u, 470752132490u, 74425040071u}));
    // Small ranges, where most rejections happen, against the library that
    // made the built-in level set.
#if defined(__GLIBCXX__) && defined(__SIZEOF_INT128__)
    for (const std::uint64_t high : {1u, 2u, 3u, 5u, 6u, 99u, 1000u}) {
        // Equal seeds keep the two engines in step only while both sides take equally many engine
        // values per draw, so the long run also checks how many are used up.
        std::mt19937_64 ours(high);
        std::mt19937_64 theirs(high);
        std::uniform_int_distribution<std::uint64_t> library(0, high);
        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ(DrawBetween(ours, 0, high), library(theirs)) << "0 to " << high << ", draw " << i;
    }
#endif
    std::mt19937_64 a(7);
    for (int i = 0; i < 1000; ++i) {
        // Both ends are inclusive, which makes seven possible values; only the range is checked
        // here.
        const int n = DrawInt(a, -3, 3);
        ASSERT_TRUE(n >= -3 && n <= 3) << n;
    }
}
