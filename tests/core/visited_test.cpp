// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"
#include "solver/visited.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace stellhof;

namespace {

// Checks how the solver remembers the positions it has met. A board becomes a short text key with
// one character a vehicle, the key is hashed to a starting slot, and the table stores it there or
// in the next free slot. Adding returns true just for a key that is new since the last Clear,
// which is how a search tells new positions from old. The tests go from finding a vehicle through
// key and hash to the table's growth, forgetting and shrinking.
StateKeyValue Key(std::string_view text)
{
    StateKeyValue key;
    for (std::size_t i = 0; i < text.size(); ++i)
        key.Chars[i] = text[i];
    key.Length = static_cast<std::uint8_t>(text.size());
    return key;
}

// Stores a key as the search does: packed, with its hash.
bool AddVisited(VisitedTable& table, const StateKeyValue& key)
{
    return table.AddPacked(PackKey(key), KeyHash(key.Text()));
}

// Gives every entry of Dir a direction, used or not, so a test need only change the vehicles that
// stand upright.
SearchCase Horizontal(int vehicles)
{
    SearchCase sc;
    sc.VehicleCount = vehicles;
    for (auto& d : sc.Dir)
        d = DirRight;
    return sc;
}

} // namespace

TEST(FindVehicle, FirstCellInStorageOrder)
{
    // Set takes column, row and vehicle number. A vehicle not on the grid is reported as cell (0,
    // 0), which no real cell can be, as columns and rows start at 1.
    Grid g;
    g.Set(2, 4, 1);
    g.Set(2, 5, 1);
    for (int c = 4; c <= 6; ++c)
        g.Set(c, 3, 2);
    EXPECT_EQ(FindVehicle(1, g), (Cell{2, 4}));
    EXPECT_EQ(FindVehicle(2, g), (Cell{4, 3}));
    EXPECT_EQ(FindVehicle(3, g), (Cell{0, 0}));
}

TEST(StateKey, CharactersAndLengths)
{
    // Vehicle 1 horizontal at column 2, vehicle 2 vertical at row 2,
    // vehicles 3 and 4 horizontal at columns 3 and 4.
    SearchCase sc = Horizontal(4);
    // Dir is indexed by vehicle number, so this is vehicle 2. It stands in column 1 with its top
    // in row 2, and its character is 'B' for the row, not 'A' for the column.
    sc.Dir[2] = DirDown;
    Grid g;
    g.Set(2, 1, 1);
    g.Set(3, 1, 1);
    g.Set(1, 2, 2);
    g.Set(1, 3, 2);
    g.Set(3, 4, 3);
    g.Set(4, 4, 3);
    g.Set(4, 6, 4);
    g.Set(5, 6, 4);
    EXPECT_EQ(StateKey(sc, g).Text(), "BBCD ");

    g.Set(4, 6, 0);
    g.Set(5, 6, 0);
    EXPECT_EQ(StateKey(sc, g).Text(), "BBC  ") << "a vehicle that left is a blank";

    // A key is one character longer than the number of vehicles, but at most 16: 4 vehicles give 5
    // characters, 15 give 16, and 16 still give 16, the last one then belonging to vehicle 16.
    EXPECT_EQ(StateKey(Horizontal(15), Grid{}).Text(), std::string(16, ' '));
    Grid full;
    full.Set(6, 6, 16);
    EXPECT_EQ(StateKey(Horizontal(16), full).Text(), std::string(15, ' ') + "F");
}

TEST(KeyHash, AbsoluteRemainderOfWrappingSum)
{
    // The values follow from taking 'A' as 1 and a blank as -32, and for each character
    // multiplying the sum by 4 and adding. "BBCD " runs 2, 10, 43, 176, 672. Sixteen 'F' reach
    // 2^33 - 2, which wraps in 32 bits to -2 and so gives 2. The remainder is by 100,000.
    const std::pair<std::string, std::int32_t> rows[] = {
        {"A", 1},
        {"BBCD ", 672},
        {"     ", 10912},
        {std::string(16, 'F'), 2},
        {std::string(16, ' '), 55776},
        {"CADBFE" + std::string(10, ' '), 92576},
    };
    for (const auto& [key, hash] : rows)
        EXPECT_EQ(KeyHash(key), hash) << '"' << key << '"';
}

TEST(VisitedTable, AddsOnceAndProbesLinearly)
{
    VisitedTable table;
    EXPECT_TRUE(AddVisited(table, Key("BBCD ")));
    EXPECT_FALSE(AddVisited(table, Key("BBCD ")));
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.SlotOf(Key("BBCD ")), 672u);

    // Both keys hash to 10743, so the second must move on to the next slot. The assertion comes
    // first because without the collision the probing would go untested.
    ASSERT_EQ(KeyHash("   AE"), KeyHash("   BA"));
    EXPECT_TRUE(AddVisited(table, Key("   AE")));
    EXPECT_TRUE(AddVisited(table, Key("   BA")));
    EXPECT_EQ(table.SlotOf(Key("   BA")), table.SlotOf(Key("   AE")) + 1);
    EXPECT_FALSE(AddVisited(table, Key("   AE")));
    EXPECT_FALSE(AddVisited(table, Key("   BA")));

    // 99999 is the last slot of a table of default size, so the second key can only go on at slot
    // 0, which no earlier key has taken.
    ASSERT_EQ(KeyHash("  DCFFCCE"), 99999);
    ASSERT_EQ(KeyHash("  DCFFCDA"), 99999);
    EXPECT_TRUE(AddVisited(table, Key("  DCFFCCE")));
    EXPECT_TRUE(AddVisited(table, Key("  DCFFCDA")));
    EXPECT_EQ(table.SlotOf(Key("  DCFFCDA")), 0u) << "probing wraps to slot 0";
}

TEST(VisitedTable, FullTableGrowsAndNeverForgets)
{
    // A small table shows the growth; the full-size one below shows that
    // the 100,001st key is stored as well.
    VisitedTable small(4);
    // Six keys cannot fit four slots, so the table has to grow while they are added. The second
    // round shows that growing carried the older keys along.
    for (std::string_view k : {"A", "B", "C", "D", "E", "F"})
        EXPECT_TRUE(AddVisited(small, Key(k))) << k;
    EXPECT_GE(small.Capacity(), 6u);
    for (std::string_view k : {"A", "B", "C", "D", "E", "F"})
        EXPECT_FALSE(AddVisited(small, Key(k))) << k;

    VisitedTable table;
    std::mt19937 random(7);
    std::set<std::string> keys;
    std::uniform_int_distribution<int> letter(0, 6);
    while (keys.size() < VisitedTable::DefaultSlots + 1) {
        std::string key(12, ' ');
        for (char& ch : key)
            ch = " ABCDEF"[letter(random)];
        // Random keys can repeat; the set lets through new ones only, so each add to the table has
        // to return true.
        if (keys.insert(key).second) {
            ASSERT_TRUE(AddVisited(table, Key(key)));
        }
    }
    EXPECT_EQ(table.Count(), keys.size());
    EXPECT_GT(table.Capacity(), VisitedTable::DefaultSlots);
    for (const std::string& key : keys)
        ASSERT_FALSE(AddVisited(table, Key(key)));
}

// A search forgets the keys of every search before it, also when the
// searches' stamps have gone once round all 65,535 of them.
TEST(VisitedTable, ForgetsOldKeysWhenTheStampsComeRound)
{
    // The first key is stored under the first stamp, and 65,535 calls of Clear bring that stamp
    // round again. If Clear merely counted on, the old key would then seem to belong to the
    // current search.
    VisitedTable table(64);
    ASSERT_TRUE(AddVisited(table, Key("BBCD ")));
    for (int search = 1; search <= 0xFFFF; ++search) {
        table.Clear();
        if (search == 0xFFFE) {
            ASSERT_TRUE(AddVisited(table, Key("  DCFFCCE"))) << "a key of the last search before the round";
        }
    }
    EXPECT_TRUE(AddVisited(table, Key("BBCD "))) << "a key of the first search came back";
    EXPECT_TRUE(AddVisited(table, Key("  DCFFCCE")));
    EXPECT_EQ(table.Count(), 2u);
}

// A table that grew starts small again with the next search and gives the
// memory it grew into back.
TEST(VisitedTable, AGrownTableGivesItsMemoryBack)
{
    VisitedTable table(4);
    for (std::string_view k : {"A", "B", "C", "D", "E", "F"})
        ASSERT_TRUE(AddVisited(table, Key(k)));
    // Reserved tells the memory held and Capacity the slots in use, so both are checked: a table
    // could shrink its slots and still hold on to the memory.
    ASSERT_GT(table.Reserved(), 4u);
    table.Clear();
    EXPECT_EQ(table.Capacity(), 4u);
    EXPECT_EQ(table.Reserved(), 4u);
    EXPECT_TRUE(AddVisited(table, Key("A")));
}
