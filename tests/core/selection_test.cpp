// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/selection.h"
#include "levels/utf8.h"

#include <gtest/gtest.h>

using namespace stellhof;

// Checks the texts that list levels and gather them into groups, each test walking a table of
// inputs and wanted results. Entries are built from a number and a name and then read back, so
// both directions must agree on the two-character number. Group names are cut from level names,
// and a separate test compares group names without regard to letter case.
TEST(Selection, LevelEntriesAndTheirNumbers)
{
    const struct {
        int Number;
        const char* Name;
        const char* Entry;
    } rows[] = {
        {1, "Anfänger-1", "01Anfänger-1"},
        {9, "Schüler-1", "09Schüler-1"},
        {12, "Schüler-4", "12Schüler-4"},
        {48, "Experte-10", "48Experte-10"},
        {99, "7", "997"}, // the number is two characters, whatever follows
    };
    EXPECT_EQ(EntryNumber("7"), 7) << "a short entry reads what it has";
    for (const auto& r : rows) {
        EXPECT_EQ(LevelEntry(r.Number, r.Name), r.Entry) << r.Entry;
        EXPECT_EQ(EntryNumber(r.Entry), r.Number) << r.Entry;
    }
    // Where two characters are there, both must be digits: "1xName" gives 0, not 1. An empty text
    // gives 0 too.
    for (const char* notANumber : {"", "x1Name", "1xName"})
        EXPECT_EQ(EntryNumber(notANumber), 0) << '"' << notANumber << '"';
}

TEST(Selection, GroupNames)
{
    // The first hyphen ends the group, so "A-B-C" gives "A". Without a hyphen the whole name is
    // the group; a leading one leaves it empty.
    const std::pair<const char*, const char*> rows[] = {
        {"Anfänger-1", "Anfänger"}, {"Experte-10", "Experte"}, {"Solo", "Solo"}, {"A-B-C", "A"}, {"-1", ""},
    };
    for (const auto& [name, group] : rows)
        EXPECT_EQ(GroupName(name), group) << name;
}

TEST(Selection, GroupsIgnoreLetterCase)
{
    const struct {
        const char* A;
        const char* B;
        bool Same;
    } rows[] = {
        {"Meister", "MEISTER", true},
        {"Über", "über", true},
        {"ÄÖÜ", "äöü", true},
        {"ÉCOLE", "école", true},
        {"ÀÁÂÃÅÆÇÈÊËÌÍÎÏÐÑÒÓÔÕØÙÚÛÝÞ", "àáâãåæçèêëìíîïðñòóôõøùúûýþ", true},
        {"ĀĂĄĆČĎĒĘĚĞĠĢĤĦĨĪĮĲĴĶ", "āăąćčďēęěğġģĥħĩīįĳĵķ", true},
        {"ĹĻĽĿŁŃŅŇ", "ĺļľŀłńņň", true},
        {"ŊŌŐŒŔŘŚŞŠŢŤŦŨŪŮŰŲŴŶ", "ŋōőœŕřśşšţťŧũūůűųŵŷ", true},
        {"ŸŹŻŽ", "ÿźżž", true},
        {"Straße", "STRASSE", false}, // no letter turns into two
        {"×", "÷", false},            // signs, not letters
        {"İ", "i", false},
        {"Ωmega", "ωmega", true}, // Greek, Cyrillic and beyond: every pair Unicode knows
        {"Жук", "жук", true},
        {"Ǆ", "ǆ", true}, // one letter in three cases
        {"𐐀", "𐐨", true}, // four bytes (Deseret)
        {"ẞ", "ß", true},
        {"Lehrling", "Lehrlinge", false},
        {"Über", "Uber", false},
        {"\xDC"
         "ber",
         "\xFC"
         "ber",
         false}, // Latin-1 bytes are no letters
    };
    for (const auto& r : rows)
        EXPECT_EQ(SameGroup(r.A, r.B), r.Same) << r.A << " / " << r.B;
    // The literal is split because B and E are hexadecimal digits and would join the \xDC escape.
    // 0xDC opens a two-byte UTF-8 letter, but no continuation byte follows, so folding must keep
    // it and still lower the B behind it.
    EXPECT_EQ(FoldCase("\xDC"
                       "BER"),
              "\xDC"
              "ber")
        << "a stray byte stays as it is";
}
