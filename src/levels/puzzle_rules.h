// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace stellhof {

// The rules every made puzzle keeps, the built-in ones and the new ones
// (docs/levels.md): fewer reachable positions than ComponentLimit, at most
// MostOpenSteps single steps open in any of them.
constexpr std::size_t ComponentLimit = 100'000;
constexpr int MostOpenSteps = 14;

// The colours both generators give vehicles other than the target, each
// told apart from the others by its German word. The built-in set adds
// "ltbrown" (and places "brown" where it wants it), new puzzles "brown"
// ("ltbrown" is "hellbraun" like "tan").
constexpr std::array<std::string_view, 18> MadeColours{"lime",   "orange", "purple",  "ltpurple", "yellow", "ltyellow",
                                                       "blue",   "dkblue", "ltblue",  "aqua",     "pink",   "gray",
                                                       "dkgray", "green",  "ltgreen", "olive",    "white",  "tan"};

// One vehicle's line of a level text: "col,row,dir,size,colour", and
// ",exit" for the target.
inline std::string VehicleLineText(int col, int row, std::string_view dir, int size, std::string_view colour,
                                   std::string_view exit = {})
{
    std::string line = std::to_string(col) + ',' + std::to_string(row) + ',';
    line.append(dir).append(",").append(std::to_string(size)).append(",").append(colour);
    if (!exit.empty())
        line.append(",").append(exit);
    return line;
}

} // namespace stellhof
