// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stellhof {

// What a key does on the board: an arrow walks the keyboard to the next
// vehicle that way, or drives the held one; the others take the vehicle
// with the keyboard and put it down.
enum class BoardAction : std::uint8_t { Arrow, TakeOrPutDown };

// One key of the board: its code (Qt's key code, which the window checks
// against Qt's own at compile time), its action, the way of an arrow, and
// its German name in the help a screen reader speaks.
struct BoardKey {
    int Code;
    BoardAction Action;
    std::uint8_t Dir;
    std::string_view Name;
};

// The board's keys, read by the window's key handler and by the spoken help.
inline constexpr std::array<BoardKey, 7> BoardKeys{{
    {0x01000012, BoardAction::Arrow, DirLeft, "Pfeiltasten"},
    {0x01000014, BoardAction::Arrow, DirRight, "Pfeiltasten"},
    {0x01000013, BoardAction::Arrow, DirUp, "Pfeiltasten"},
    {0x01000015, BoardAction::Arrow, DirDown, "Pfeiltasten"},
    {0x20, BoardAction::TakeOrPutDown, 0, "Leertaste"},
    {0x01000004, BoardAction::TakeOrPutDown, 0, "Eingabetaste"}, // Return
    {0x01000005, BoardAction::TakeOrPutDown, 0, "Eingabetaste"}, // Enter, on the number pad
}};

// The board's key with code, or nullptr where the key is not the board's.
constexpr const BoardKey* FindBoardKey(int code)
{
    for (const BoardKey& key : BoardKeys)
        if (key.Code == code)
            return &key;
    return nullptr;
}

// Which keys play on the board, in words: "Pfeiltasten wählen ein
// Fahrzeug, Leertaste oder Eingabetaste nimmt es, ...".
std::string KeysHelp();

} // namespace stellhof
