// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/moves.h"
#include "model/vehicle.h"

#include <gtest/gtest.h>

using namespace stellhof;

// The one reader and writer of move texts: what it reads it writes back
// unchanged, a count past '9' included.
TEST(Moves, MoveValue)
{
    struct Row {
        const char* Text;
        std::int32_t Vehicle, Cells;
        char Direction;
    };
    // The letter's place in the alphabet is the vehicle, so P is 16. The count is one character
    // counted on from '0', and ':' follows '9' in ASCII, so it stands for 10. Without a count
    // character the result is 0.
    const Row rows[] = {{"AR1", 1, 1, 'R'}, {"PD4", 16, 4, 'D'}, {"CU:", 3, 10, 'U'}, {"BL", 2, 0, 'L'}};
    for (const Row& r : rows) {
        const Move m = Move::Parse(r.Text);
        EXPECT_EQ(m.Vehicle(), r.Vehicle) << r.Text;
        EXPECT_EQ(m.Cells(), r.Cells) << r.Text;
        EXPECT_EQ(m.Direction, r.Direction) << r.Text;
    }
    EXPECT_EQ(Move::Parse("CU:").Text(), "CU:");
    EXPECT_EQ(Move::Parse("AR2").MergedWith(Move::Parse("AR3")).Text(), "AR5");
    EXPECT_EQ(Move::Parse("AR4").WithCells(1).Text(), "AR1");
    // Vehicle and direction must agree; the number of cells does not matter.
    EXPECT_TRUE(Move::Parse("AR1").SameWay(Move::Parse("AR4")));
    EXPECT_FALSE(Move::Parse("AR1").SameWay(Move::Parse("AL1")));
    EXPECT_FALSE(Move::Parse("AR1").SameWay(Move::Parse("BR1")));
    EXPECT_EQ(Move::Of(16, DirDown, 4).Text(), "PD4");
    EXPECT_EQ(Move::Step(1, DirRight).Text(), "AR1");
    EXPECT_EQ(Move::Step(16, DirUp).Text(), "PU1");
    EXPECT_EQ(Move::Parse("CU2").Dir(), DirUp);
}

// A letter that names no way leaves the direction as it was.
TEST(Moves, Way)
{
    // 7 marks the rows where no direction is found. It is also the value dir starts with, so one
    // column gives both the expected result and the expected dir.
    const std::pair<const char*, std::uint8_t> rows[] = {{"AR1", DirRight}, {"AL1", DirLeft}, {"PD4", DirDown},
                                                         {"CU:", DirUp},    {"BX3", 7},       {"", 7}};
    for (const auto& [text, want] : rows) {
        std::uint8_t dir = 7;
        EXPECT_EQ(Move::Parse(text).Way(dir), want != 7) << text;
        EXPECT_EQ(dir, want) << text;
    }
}

TEST(Moves, InverseAndUndoOfLast)
{
    // A letter that names no direction has no opposite, so CX2 comes back unchanged.
    const std::pair<const char*, const char*> inverses[] = {
        {"AR1", "AL1"}, {"BL2", "BR2"}, {"CU2", "CD2"}, {"DD1", "DU1"}, {"CX2", "CX2"}};
    for (const auto& [text, inverse] : inverses)
        EXPECT_EQ(Move::Parse(text).Inverse().Text(), inverse) << text;
    // Only the last entry is looked at, and it must be the exact inverse: same vehicle, same
    // count, opposite direction. AR2 is therefore not undone by AL1, and an empty list has nothing
    // to undo.
    EXPECT_TRUE(IsUndoOfLast({"BR1", "AR1"}, "AL1"));
    EXPECT_FALSE(IsUndoOfLast({"AR1"}, "AR1"));
    EXPECT_FALSE(IsUndoOfLast({"AR2"}, "AL1"));
    EXPECT_FALSE(IsUndoOfLast({"BR1"}, "AL1"));
    EXPECT_FALSE(IsUndoOfLast({}, "AL1"));
}

TEST(Moves, RecordStep)
{
    const struct {
        MoveList Before;
        const char* Step;
        MoveList After;
        bool TookBack;
    } rows[] = {
        {{}, "AR1", {"AR1"}, false},
        {{"AR1"}, "AL1", {}, true},
        {{"BU1", "AR1"}, "AL1", {"BU1"}, true},
        {{"AR1"}, "AR1", {"AR1", "AR1"}, false},
        {{"AR2"}, "AL1", {"AR2", "AL1"}, false}, // a merged entry is not taken back step by step
        {{"BR1"}, "AL1", {"BR1", "AL1"}, false},
        {{"CD1"}, "CU1", {}, true},
    };
    for (const auto& r : rows) {
        MoveList moves = r.Before;
        // True means that the step removed the last entry instead of being added, so the list gets
        // shorter: BU1, AR1 and then AL1 leaves BU1.
        EXPECT_EQ(RecordStep(moves, r.Step), r.TookBack) << ::testing::PrintToString(r.Before) << " + " << r.Step;
        EXPECT_EQ(moves, r.After) << ::testing::PrintToString(r.Before) << " + " << r.Step;
    }
}

TEST(Moves, CompactMoves)
{
    // Only neighbours going the same way are joined and the order stays, so the AR1 behind BU1
    // remains on its own. Opposite moves do not cancel each other: AR2, AL1 is kept. 9 + 1 gives
    // the count character ':'.
    const std::pair<MoveList, MoveList> rows[] = {
        {{"AR1", "AR1", "BU1", "AR1"}, {"AR2", "BU1", "AR1"}},
        {{"AR1"}, {"AR1"}},
        {{"AR2", "AL1"}, {"AR2", "AL1"}},
        {{"AR1", "AR1", "BD1", "BD1", "CR1"}, {"AR2", "BD2", "CR1"}},
        {{"AR9", "AR1"}, {"AR:"}},
        {{"AR2", "AR2"}, {"AR4"}}, // counts add up, not one by one
        {{"BU3", "BU1", "CD1"}, {"BU4", "CD1"}},
        {{}, {}},
    };
    // Copied out of the const table, because CompactMoves changes the list in place; before keeps
    // the input for the failure message.
    for (auto [moves, expected] : rows) {
        const MoveList before = moves;
        CompactMoves(moves);
        EXPECT_EQ(moves, expected) << ::testing::PrintToString(before);
    }
}

TEST(Moves, FormatMovesAndCounters)
{
    // The letter is turned back into a number, padded to two places so that 1 and 10 line up in a
    // list.
    EXPECT_EQ(FormatMoves({"AR1", "CU2", "JD1", "KL3"}),
              (std::vector<std::string>{"Auto  1\t rechts 1", "Auto  3\t hoch 2", "Auto 10\t runter 1",
                                        "Auto 11\t links 3"}));
    EXPECT_TRUE(FormatMoves({}).empty());
    EXPECT_EQ(CountersLine(0, 0), "  Autos: 0  Bewegungen: 0  ");
    // A negative count is printed as it is, not cut off at 0.
    EXPECT_EQ(CountersLine(4, -2), "  Autos: 4  Bewegungen: -2  ");
}
