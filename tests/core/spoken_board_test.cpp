// SPDX-License-Identifier: GPL-3.0-or-later
// The board in the words a screen reader speaks.
#include "core/fixtures.h"
#include "model/colours.h"
#include "play/board_keys.h"
#include "play/spoken_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stellhof;

namespace {

// Placed as a case load places it.
TCase Placed(std::string_view text)
{
    // A text that yields no case makes at(0) throw, which fails the test before an empty board is
    // used. Vehicles are numbered from 1, so the loop includes VehicleCount.
    TCase c;
    c.assignCase(test::Parse(text).Items.at(0));
    TCase::ComputeGeometry({0, 0, 480, 480}, c.Geometry);
    for (int k = 1; k <= c.VehicleCount; ++k)
        c.PlaceVehicle(k, false);
    return c;
}

// The length decides between Auto (2) and Lastwagen (3), and two cells are joined by "und", three
// by "bis". The ways depend on the neighbours: the red car fills columns 2 and 3 of row 3, and the
// truck in column 4 reaches down to row 3, so only left remains. The unknown colour "nosuch" is
// still spoken, as "weinrot".
TEST(SpokenBoard, NamesKindColourTargetAndPlace)
{
    const TCase c = Placed("Case,Words\n2,3,r,2,red,r\n4,1,d,3,dkblue\n1,6,r,3,tan\n6,5,d,2,lime\n1,1,r,2,nosuch\n");
    struct Row {
        int K;
        const char* Name;
        const char* Description;
    };
    for (const Row& row : {
             Row{1, "rotes Auto, Ziel, Spalten 2 und 3, Zeile 3", "waagerecht, kann nach links fahren"},
             Row{2, "dunkelblauer Lastwagen, Spalte 4, Zeilen 1 bis 3", "senkrecht, kann nach unten fahren"},
             Row{3, "hellbrauner Lastwagen, Spalten 1 bis 3, Zeile 6", "waagerecht, kann nach rechts fahren"},
             Row{4, "leuchtgrünes Auto, Spalte 6, Zeilen 5 und 6", "senkrecht, kann nach oben fahren"},
             Row{5, "weinrotes Auto, Spalten 1 und 2, Zeile 1", "waagerecht, kann nach rechts fahren"},
         }) {
        EXPECT_EQ(VehicleName(c, row.K), row.Name);
        EXPECT_EQ(VehicleDescription(c, row.K, false), row.Description);
    }
    // Being held adds one word and leaves the ways as they were.
    EXPECT_EQ(VehicleDescription(c, 1, true), "waagerecht, gehalten, kann nach links fahren");
}

TEST(SpokenBoard, WaysBothOrNoneAndTheExitOnEachSide)
{
    const TCase free = Placed("Case,Free\n3,3,r,2,red,r\n");
    EXPECT_EQ(VehicleDescription(free, 1, false), "waagerecht, kann nach links und nach rechts fahren");
    // The red car fills columns 2 and 3; a one-cell vehicle in column 1 and a car across column 4
    // shut it in on both sides.
    const TCase stuck = Placed("Case,Stuck\n2,3,r,2,red,r\n1,3,r,1,blue\n4,3,d,2,gray\n");
    EXPECT_EQ(VehicleDescription(stuck, 1, false), "waagerecht, kann nicht fahren");
    struct Exit {
        const char* Text;
        const char* Says;
    };
    // The last field of the target's line sets the exit side. Left and right exits are named by
    // the target's row, upper and lower ones by its column. Only a part of the description is
    // looked for, so its other words may change freely.
    for (const Exit& e : {Exit{"Case,R\n1,3,r,2,red,r\n", "Ausfahrt rechts in Zeile 3"},
                          Exit{"Case,L\n3,4,l,2,red,l\n", "Ausfahrt links in Zeile 4"},
                          Exit{"Case,U\n2,3,u,2,red,u\n", "Ausfahrt oben in Spalte 2"},
                          Exit{"Case,D\n5,1,d,2,red,d\n", "Ausfahrt unten in Spalte 5"}})
        EXPECT_NE(BoardDescription(Placed(e.Text)).find(e.Says), std::string::npos) << e.Text;
}

// The move list's entries say which vehicle they mean, in the board's words;
// a text naming no vehicle or way says nothing rather than a wrong vehicle.
TEST(SpokenBoard, MoveListEntriesInWords)
{
    const TCase c = Placed("Case,Moves\n2,3,r,2,red,r\n4,1,d,3,dkblue\n");
    struct Row {
        const char* Move;
        const char* Says;
    };
    for (const Row& row : {Row{"AR1", "rotes Auto, Spalten 2 und 3, Zeile 3, 1 Feld nach rechts"},
                           Row{"BD3", "dunkelblauer Lastwagen, Spalte 4, Zeilen 1 bis 3, 3 Felder nach unten"},
                           Row{"AL:", "rotes Auto, Spalten 2 und 3, Zeile 3, 10 Felder nach links"},
                           Row{"BU2", "dunkelblauer Lastwagen, Spalte 4, Zeilen 1 bis 3, 2 Felder nach oben"},
                           Row{"", ""}, Row{"CR1", ""}, Row{"@R1", ""}, Row{"AX1", ""}, Row{"AR0", ""}, Row{"AR", ""}})
        EXPECT_EQ(MoveTextWords(c, row.Move), row.Says) << row.Move;

    // Two vehicles of one colour and kind, told apart by their places; in
    // the move list each from where it stood before its move (B twice), the
    // board being the one the moves led to.
    const TCase twins = Placed("Case,Twins\n1,3,r,2,red,r\n4,1,r,2,green\n5,3,d,2,green\n");
    EXPECT_EQ(MoveListWords(twins, {"BR2", "CU1", "BR1", "XR1"}),
              (std::vector<std::string>{"grünes Auto, Spalten 1 und 2, Zeile 1, 2 Felder nach rechts",
                                        "grünes Auto, Spalte 5, Zeilen 4 und 5, 1 Feld nach oben",
                                        "grünes Auto, Spalten 3 und 4, Zeile 1, 1 Feld nach rechts", ""}));
}

// The reading keys' words: a row and a column cell by cell with the exit at
// its end, what ends a vehicle's way on each side, and the target's way out.
TEST(SpokenBoard, RowsColumnsBlockersAndTheWayOut)
{
    const TCase first = Placed("Case,Read\n2,3,r,2,red,r\n4,2,d,3,blue\n3,6,r,3,green\n4,5,r,2,dkblue\n");
    EXPECT_EQ(RowWords(first, 3),
              "Zeile 3: frei, rotes Auto Spalten 2 und 3, blauer Lastwagen Spalte 4, frei, frei, Ausfahrt");
    EXPECT_EQ(RowWords(first, 1), "Zeile 1: frei, frei, frei, frei, frei, frei");
    EXPECT_EQ(ColumnWords(first, 4), "Spalte 4: frei, blauer Lastwagen Zeilen 2 bis 4, dunkelblaues Auto Zeile 5, "
                                     "grüner Lastwagen Zeile 6");
    EXPECT_EQ(ColumnWords(first, 6), "Spalte 6: frei, frei, frei, frei, frei, frei") << "the exit is on a row";
    struct Blocked {
        int K;
        const char* Says;
    };
    for (const Blocked& b : {
             Blocked{1, "nach links 1 Feld frei bis zum Rand; nach rechts blockiert vom blauen Lastwagen, Spalte 4, "
                        "Zeilen 2 bis 4"},
             Blocked{2, "nach oben 1 Feld frei bis zum Rand; nach unten blockiert vom dunkelblauen Auto, Spalten 4 "
                        "und 5, Zeile 5"},
             Blocked{3, "nach links 2 Felder frei bis zum Rand; nach rechts 1 Feld frei bis zum Rand"},
         })
        EXPECT_EQ(BlockerWords(first, b.K), b.Says) << b.K;
    EXPECT_EQ(ExitWayWords(first),
              "Weg zur Ausfahrt: 3 Felder, blockiert vom blauen Lastwagen, Spalte 4, Zeilen 2 bis 4");

    // Free cells before the blocker; two vehicles in the way, nearest first.
    const TCase two = Placed("Case,Two\n1,3,r,2,red,r\n4,2,d,2,blue\n6,3,d,3,yellow\n");
    EXPECT_EQ(BlockerWords(two, 1),
              "nach links am Rand; nach rechts 1 Feld frei, dann blockiert vom blauen Auto, Spalte 4, Zeilen 2 und 3");
    EXPECT_EQ(ExitWayWords(two), "Weg zur Ausfahrt: 4 Felder, blockiert vom blauen Auto, Spalte 4, Zeilen 2 und 3; "
                                 "vom gelben Lastwagen, Spalte 6, Zeilen 3 bis 5");

    // The exit on the other sides, and a target at its goal; the exit at
    // the end of its line.
    struct Exit {
        const char* Text;
        const char* Blockers;
        const char* Way;
    };
    for (const Exit& e : {
             Exit{"Case,U\n2,3,u,2,red,u\n",
                  "nach oben 2 Felder frei bis zur Ausfahrt; nach unten 2 Felder frei bis zum Rand",
                  "Weg zur Ausfahrt frei, 2 Felder"},
             Exit{"Case,L\n3,4,l,2,red,l\n",
                  "nach links 2 Felder frei bis zur Ausfahrt; nach rechts 2 Felder frei bis zum Rand",
                  "Weg zur Ausfahrt frei, 2 Felder"},
             Exit{"Case,D\n5,1,d,2,red,d\n", "nach oben am Rand; nach unten 4 Felder frei bis zur Ausfahrt",
                  "Weg zur Ausfahrt frei, 4 Felder"},
             Exit{"Case,G\n5,3,r,2,red,r\n", "nach links 4 Felder frei bis zum Rand; nach rechts an der Ausfahrt",
                  "Ziel an der Ausfahrt"},
         }) {
        const TCase c = Placed(e.Text);
        EXPECT_EQ(BlockerWords(c, 1), e.Blockers) << e.Text;
        EXPECT_EQ(ExitWayWords(c), e.Way) << e.Text;
    }
    EXPECT_EQ(ColumnWords(Placed("Case,U\n2,3,u,2,red,u\n"), 2),
              "Spalte 2: Ausfahrt, frei, frei, rotes Auto Zeilen 3 und 4, frei, frei");
    EXPECT_EQ(RowWords(Placed("Case,L\n3,4,l,2,red,l\n"), 4),
              "Zeile 4: Ausfahrt, frei, frei, rotes Auto Spalten 3 und 4, frei, frei");
    EXPECT_EQ(ColumnWords(Placed("Case,D\n5,1,d,2,red,d\n"), 5),
              "Spalte 5: rotes Auto Zeilen 1 und 2, frei, frei, frei, frei, Ausfahrt");

    // Vehicles of one colour and kind that touch are heard as two: a lying
    // truck beside an upright one, two lying cars end to end, two upright
    // trucks one above the other.
    const TCase touching = Placed("Case,Touch\n1,3,r,2,red,r\n3,1,r,3,gray\n6,1,d,3,gray\n1,5,r,2,gray\n"
                                  "3,5,r,2,gray\n5,2,d,2,blue\n5,4,d,2,blue\n");
    EXPECT_EQ(RowWords(touching, 1),
              "Zeile 1: frei, frei, grauer Lastwagen Spalten 3 bis 5, grauer Lastwagen Spalte 6");
    EXPECT_EQ(RowWords(touching, 5),
              "Zeile 5: graues Auto Spalten 1 und 2, graues Auto Spalten 3 und 4, blaues Auto Spalte 5, frei");
    EXPECT_EQ(ColumnWords(touching, 5),
              "Spalte 5: grauer Lastwagen Zeile 1, blaues Auto Zeilen 2 und 3, blaues Auto Zeilen 4 und 5, frei");
}

// F: every vehicle with its place and how it lies, the target first and
// then row by row, left to right; a level's name, exit and moves line.
TEST(SpokenBoard, EveryVehicleTargetFirstAndTheLevelsWords)
{
    const TCase c = Placed("Case,Fleet\n3,4,r,2,red,r\n6,1,d,3,gray\n1,1,r,3,gray\n4,1,d,2,blue\n");
    EXPECT_EQ(FleetWords(c), "4 Fahrzeuge: rotes Auto, Ziel, Spalten 3 und 4, Zeile 4, waagerecht; grauer "
                             "Lastwagen, Spalten 1 bis 3, Zeile 1, waagerecht; blaues Auto, Spalte 4, Zeilen 1 und "
                             "2, senkrecht; grauer Lastwagen, Spalte 6, Zeilen 1 bis 3, senkrecht");
    EXPECT_EQ(FleetWords(Placed("Case,One\n1,3,r,2,red,r\n")),
              "1 Fahrzeug: rotes Auto, Ziel, Spalten 1 und 2, Zeile 3, waagerecht");
    EXPECT_EQ(LevelWords(c, "Kürzeste Lösung: 3 Züge"), "Fleet. Ausfahrt rechts in Zeile 4. Kürzeste Lösung: 3 Züge");
}

// After "von" the dative, each colour's adjective declined: "vom blauen
// Lastwagen", "vom pinkfarbenen Auto"; a name and a cell in the nominative.
TEST(SpokenBoard, KindsInTheNominativeAndAfterVon)
{
    struct Row {
        const char* Colour;
        int Size;
        const char* Nominative;
        const char* Dative;
    };
    for (const Row& row : {Row{"BLUE", 3, "blauer Lastwagen", "vom blauen Lastwagen"},
                           Row{"FUCHSIA", 2, "pinkfarbenes Auto", "vom pinkfarbenen Auto"},
                           Row{"WHITE", 2, "weißes Auto", "vom weißen Auto"},
                           Row{"OLIVE", 3, "olivfarbener Lastwagen", "vom olivfarbenen Lastwagen"},
                           Row{"NOSUCH", 2, "weinrotes Auto", "vom weinroten Auto"}}) {
        EXPECT_EQ(KindWords(ColourByName(row.Colour), row.Size), row.Nominative);
        EXPECT_EQ(KindWords(ColourByName(row.Colour), row.Size, WordCase::Dative), row.Dative);
    }
    EXPECT_EQ(KindWords(RGBColor(1, 2, 3), 3, WordCase::Dative), "vom farbigen Lastwagen");
    // A refused step names what is in its way.
    const TCase c = Placed("Case,Refused\n1,3,r,2,red,r\n3,2,d,2,fuchsia\n");
    EXPECT_EQ(RefusedStepWords(c, 1, DirRight), "blockiert vom pinkfarbenen Auto, Spalte 3, Zeilen 2 und 3");
    EXPECT_EQ(RefusedStepWords(c, 1, DirLeft), "Rand");
    EXPECT_EQ(RefusedStepWords(c, 2, DirRight), "fährt nur senkrecht");
}

// How often part occurs in text.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A vehicle lying along the target's way out covers several of its cells
// and is named once, in its place, nearest first; on each side of the
// board. The words round the places may change: the places are counted.
TEST(SpokenBoard, TheWayOutNamesALyingVehicleOnce)
{
    struct Way {
        const char* Text;
        const char* Cells;
        std::vector<const char*> Places;
    };
    for (const Way& w : {
             Way{"Case,R\n1,3,r,2,red,r\n4,3,r,2,blue\n", "4 Felder", {"Spalten 4 und 5, Zeile 3"}},
             Way{"Case,RR\n1,3,r,2,red,r\n3,3,r,3,green\n6,2,d,2,yellow\n",
                 "4 Felder",
                 {"Spalten 3 bis 5, Zeile 3", "Spalte 6, Zeilen 2 und 3"}},
             Way{"Case,L\n5,4,l,2,red,l\n1,4,r,3,blue\n", "4 Felder", {"Spalten 1 bis 3, Zeile 4"}},
             Way{"Case,U\n2,4,u,2,red,u\n2,1,d,2,blue\n", "3 Felder", {"Spalte 2, Zeilen 1 und 2"}},
             Way{"Case,D\n5,1,d,2,red,d\n5,4,d,3,gray\n1,1,r,2,green\n", "4 Felder", {"Spalte 5, Zeilen 4 bis 6"}},
         }) {
        const std::string says = ExitWayWords(Placed(w.Text));
        EXPECT_EQ(says.rfind("Weg zur Ausfahrt: " + std::string(w.Cells) + ", ", 0), 0U) << says;
        std::size_t before = 0;
        for (const char* place : w.Places) {
            EXPECT_EQ(Occurrences(says, place), 1U) << place << " in " << says;
            EXPECT_GE(says.find(place), before) << place << " nearest first in " << says;
            before = says.find(place);
        }
        EXPECT_EQ(Occurrences(says, "Zeile"), w.Places.size()) << "each vehicle once in " << says;
    }
}

} // namespace

// The help says the keys of the board's key table, each name once a role.
TEST(SpokenBoard, TheKeysHelpNamesTheBoardsKeys)
{
    EXPECT_EQ(KeysHelp(), "Pfeiltasten wählen ein Fahrzeug, Leertaste oder Eingabetaste nimmt es, "
                          "Pfeiltasten fahren es, Leertaste oder Eingabetaste stellt es ab. Z oder 1 bis 6 lesen "
                          "seine Zeile oder die Zeile der Zahl, S oder Steuerung und 1 bis 6 ebenso die Spalte, B "
                          "sagt, was es blockiert, A den Weg zur Ausfahrt, V schlägt einen Zug vor, I sagt die "
                          "Aufgabe und die Zähler, R geht zum roten Auto, F nennt alle Fahrzeuge.");
    EXPECT_EQ(FindBoardKey(0x20)->Action, BoardAction::TakeOrPutDown);
    EXPECT_EQ(FindBoardKey('a'), nullptr);
    // The numbers read rows, with Control columns; Control with any other
    // key is that key.
    struct Row {
        int Code;
        BoardAction Action;
        int Line;
    };
    for (const Row& row : {Row{'1', BoardAction::ReadRow, 1}, Row{'6', BoardAction::ReadRow, 6},
                           Row{ControlBit | '3', BoardAction::ReadColumn, 3}, Row{'Z', BoardAction::ReadRow, 0},
                           Row{ControlBit | 'Z', BoardAction::ReadRow, 0}, Row{'S', BoardAction::ReadColumn, 0},
                           Row{'I', BoardAction::TellLevel, 0}, Row{'R', BoardAction::ToTarget, 0},
                           Row{'F', BoardAction::ReadFleet, 0}}) {
        ASSERT_NE(FindBoardKey(row.Code), nullptr) << row.Code;
        EXPECT_EQ(FindBoardKey(row.Code)->Action, row.Action) << row.Code;
        EXPECT_EQ(FindBoardKey(row.Code)->Line, row.Line) << row.Code;
    }
    EXPECT_EQ(FindBoardKey('7'), nullptr);
    EXPECT_EQ(FindBoardKey(ControlBit | '7'), nullptr);
}
