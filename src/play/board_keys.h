// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stellhof {

// What a key does on the board: an arrow walks the keyboard to the next
// vehicle that way, or drives the held one; Space and Return take the
// vehicle with the keyboard and put it down; the letters read the board
// around it aloud or ask for a hint, moving nothing.
enum class BoardAction : std::uint8_t {
    Arrow,
    TakeOrPutDown,
    ReadRow,      // a row cell by cell: the Line's, or the vehicle's first cell's
    ReadColumn,   // a column, likewise
    ReadBlockers, // what ends its way on each side
    ReadExitWay,  // what stands between the target and the exit
    Hint,         // the next move of a shortest solution, the keyboard on its vehicle
    TellLevel,    // the level's name, exit, moves line, the counters
    ToTarget,     // the keyboard to the target
    ReadFleet,    // every vehicle, the target first
};

// One key of the board: its code (Qt's key code, with Control's modifier
// bit where Control is held, which the window checks against Qt's own at
// compile time), its action, the way of an arrow or the row or column a
// number reads (0: the keyboard vehicle's), and its German name in the
// help a screen reader speaks.
struct BoardKey {
    int Code;
    BoardAction Action;
    std::uint8_t Dir;
    std::string_view Name;
    int Line = 0;
};

inline constexpr int ControlBit = 0x04000000;

// The board's keys, read by the window's key handler and by the spoken help.
// The letters are ones a screen reader leaves to the program (Orca's own
// keys go with its modifier or the number pad), and German words' initials.
inline constexpr std::array<BoardKey, 27> BoardKeys{{
    {0x01000012, BoardAction::Arrow, DirLeft, "Pfeiltasten"},
    {0x01000014, BoardAction::Arrow, DirRight, "Pfeiltasten"},
    {0x01000013, BoardAction::Arrow, DirUp, "Pfeiltasten"},
    {0x01000015, BoardAction::Arrow, DirDown, "Pfeiltasten"},
    {0x20, BoardAction::TakeOrPutDown, 0, "Leertaste"},
    {0x01000004, BoardAction::TakeOrPutDown, 0, "Eingabetaste"}, // Return
    {0x01000005, BoardAction::TakeOrPutDown, 0, "Eingabetaste"}, // Enter, on the number pad
    {0x5a, BoardAction::ReadRow, 0, "Z"},
    {0x53, BoardAction::ReadColumn, 0, "S"},
    {0x31, BoardAction::ReadRow, 0, "1 bis 6", 1},
    {0x32, BoardAction::ReadRow, 0, "1 bis 6", 2},
    {0x33, BoardAction::ReadRow, 0, "1 bis 6", 3},
    {0x34, BoardAction::ReadRow, 0, "1 bis 6", 4},
    {0x35, BoardAction::ReadRow, 0, "1 bis 6", 5},
    {0x36, BoardAction::ReadRow, 0, "1 bis 6", 6},
    {ControlBit | 0x31, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 1},
    {ControlBit | 0x32, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 2},
    {ControlBit | 0x33, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 3},
    {ControlBit | 0x34, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 4},
    {ControlBit | 0x35, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 5},
    {ControlBit | 0x36, BoardAction::ReadColumn, 0, "Steuerung und 1 bis 6", 6},
    {0x42, BoardAction::ReadBlockers, 0, "B"},
    {0x41, BoardAction::ReadExitWay, 0, "A"},
    {0x56, BoardAction::Hint, 0, "V"},
    {0x49, BoardAction::TellLevel, 0, "I"},
    {0x52, BoardAction::ToTarget, 0, "R"},
    {0x46, BoardAction::ReadFleet, 0, "F"},
}};

// The board's key with code, or nullptr where the key is not the board's;
// a key held with Control that has no entry of its own is the key alone.
constexpr const BoardKey* FindBoardKey(int code)
{
    for (const BoardKey& key : BoardKeys)
        if (key.Code == code)
            return &key;
    return (code & ControlBit) != 0 ? FindBoardKey(code & ~ControlBit) : nullptr;
}

// Which keys play on the board, in words: "Pfeiltasten wählen ein
// Fahrzeug, Leertaste oder Eingabetaste nimmt es, ..., Z liest die Zeile, ...".
std::string KeysHelp();

} // namespace stellhof
