// SPDX-License-Identifier: GPL-3.0-or-later
// The board in the words a screen reader speaks.
#include "core/fixtures.h"
#include "play/board_keys.h"
#include "play/spoken_board.h"

#include <gtest/gtest.h>

using namespace stellhof;

namespace {

// Placed as a case load places it.
TCase Placed(std::string_view text)
{
    TCase c;
    c.assignCase(test::Parse(text).Items.at(0));
    TCase::ComputeGeometry({0, 0, 480, 480}, c.Geometry);
    for (int k = 1; k <= c.VehicleCount; ++k)
        c.PlaceVehicle(k, false);
    return c;
}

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
    EXPECT_EQ(VehicleDescription(c, 1, true), "waagerecht, gehalten, kann nach links fahren");
}

TEST(SpokenBoard, WaysBothOrNoneAndTheExitOnEachSide)
{
    const TCase free = Placed("Case,Free\n3,3,r,2,red,r\n");
    EXPECT_EQ(VehicleDescription(free, 1, false), "waagerecht, kann nach links und nach rechts fahren");
    const TCase stuck = Placed("Case,Stuck\n2,3,r,2,red,r\n1,3,r,1,blue\n4,3,d,2,gray\n");
    EXPECT_EQ(VehicleDescription(stuck, 1, false), "waagerecht, kann nicht fahren");
    struct Exit {
        const char* Text;
        const char* Says;
    };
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

} // namespace

// The help says the keys of the board's key table, each name once a role.
TEST(SpokenBoard, TheKeysHelpNamesTheBoardsKeys)
{
    EXPECT_EQ(KeysHelp(), "Pfeiltasten wählen ein Fahrzeug, Leertaste oder Eingabetaste nimmt es, "
                          "Pfeiltasten fahren es, Leertaste oder Eingabetaste stellt es ab.");
    EXPECT_EQ(FindBoardKey(0x20)->Action, BoardAction::TakeOrPutDown);
    EXPECT_EQ(FindBoardKey('a'), nullptr);
}
