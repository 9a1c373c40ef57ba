// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stellhof {

constexpr ColorValue RGBColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red + 256 * green + 65536 * blue;
}

// A colour the level text names: its name there, its value, and the stem
// of the German adjective a screen reader says for it as it shows (DKGRAY
// shows dark green).
struct NamedColour {
    std::string_view Name;
    ColorValue Value;
    std::string_view Stem;
};

// clang-format off
inline constexpr std::array<NamedColour, 22> Colours{{
    {"RED",      RGBColor(255, 0, 0),     "rot"},
    {"LIME",     RGBColor(0, 255, 0),     "leuchtgrün"},
    {"ORANGE",   RGBColor(251, 158, 67),  "orangefarben"},
    {"PURPLE",   RGBColor(128, 0, 128),   "violett"},
    {"LTPURPLE", RGBColor(201, 169, 191), "hellviolett"},
    {"YELLOW",   RGBColor(255, 255, 0),   "gelb"},
    {"LTYELLOW", RGBColor(245, 239, 141), "hellgelb"},
    {"BLUE",     RGBColor(0, 0, 255),     "blau"},
    {"DKBLUE",   RGBColor(0, 0, 160),     "dunkelblau"},
    {"LTBLUE",   RGBColor(0, 238, 225),   "türkisfarben"},
    {"AQUA",     RGBColor(0, 255, 255),   "hellblau"},
    {"FUCHSIA",  RGBColor(255, 0, 255),   "pinkfarben"},
    {"PINK",     RGBColor(255, 0, 255),   "pinkfarben"},
    {"GRAY",     RGBColor(192, 192, 192), "grau"},
    {"DKGRAY",   RGBColor(10, 80, 55),    "dunkelgrün"},
    {"GREEN",    RGBColor(0, 128, 0),     "grün"},
    {"LTGREEN",  RGBColor(84, 207, 142),  "hellgrün"},
    {"DKGREEN",  RGBColor(36, 154, 27),   "grasgrün"},
    {"OLIVE",    RGBColor(128, 128, 0),   "olivfarben"},
    {"WHITE",    RGBColor(255, 255, 255), "weiß"},
    {"TAN",      RGBColor(245, 206, 177), "hellbraun"},
    {"LTBROWN",  RGBColor(245, 206, 177), "hellbraun"},
}};
// clang-format on

// What a name the table lacks gives.
inline constexpr NamedColour UnknownColour{"", RGBColor(128, 0, 0), "weinrot"};

// The value of an upper-cased name; UnknownColour's where the table lacks it.
constexpr ColorValue ColourByName(std::string_view upperName)
{
    for (const NamedColour& c : Colours)
        if (c.Name == upperName)
            return c.Value;
    return UnknownColour.Value;
}

// The adjective's stem for a colour as it shows; "farbig" for a colour no
// name gives.
constexpr std::string_view ColourStem(ColorValue value)
{
    for (const NamedColour& c : Colours)
        if (c.Value == value)
            return c.Stem;
    return value == UnknownColour.Value ? UnknownColour.Stem : "farbig";
}

// A vehicle's kind in words, its colour's adjective declined for the case it
// stands in: a car is neuter, a truck masculine.
enum class WordCase : std::uint8_t {
    Nominative, // "rotes Auto", "blauer Lastwagen": a name, a cell read
    Dative,     // "vom roten Auto", "vom blauen Lastwagen": after "von"
};

inline std::string KindWords(ColorValue colour, int size, WordCase wordCase = WordCase::Nominative)
{
    const bool car = size <= 2;
    const std::string stem(ColourStem(colour));
    if (wordCase == WordCase::Dative)
        return "vom " + stem + (car ? "en Auto" : "en Lastwagen");
    return stem + (car ? "es Auto" : "er Lastwagen");
}

} // namespace stellhof
