// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board in words, as a screen reader speaks it: each vehicle's name
// (its colour, its kind, whether it is the one to get out, where it stands)
// and description (how it lies, which ways it can move now), and the board's
// own description with its exit.

#include "model/tcase.h"

#include <cstdint>
#include <string>

namespace stellhof {

// "rotes Auto, Ziel, Spalten 2 und 3, Zeile 3"
std::string VehicleName(const TCase& board, std::int32_t k);
// "waagerecht, kann nach links und nach rechts fahren"; held adds "gehalten"
std::string VehicleDescription(const TCase& board, std::int32_t k, bool held);
// "6 mal 6 Felder, Ausfahrt rechts in Zeile 3" and how to play it by keys
std::string BoardDescription(const TCase& board);

} // namespace stellhof
