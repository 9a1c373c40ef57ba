// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/spoken_board.h"

#include <array>
#include <string_view>
#include <vector>

namespace stellhof {

namespace {

constexpr ColorValue RGB(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// The stem of the German adjective for each colour the level text names,
// by the colour as it shows; other colours are spoken as "farbig".
std::string_view ColourStem(ColorValue c)
{
    struct Named {
        ColorValue Value;
        std::string_view Stem;
    };
    static constexpr std::array<Named, 21> table{{
        {RGB(255, 0, 0), "rot"},
        {RGB(0, 255, 0), "leuchtgrün"},
        {RGB(251, 158, 67), "orangefarben"},
        {RGB(128, 0, 128), "violett"},
        {RGB(201, 169, 191), "hellviolett"},
        {RGB(255, 255, 0), "gelb"},
        {RGB(245, 239, 141), "hellgelb"},
        {RGB(0, 0, 255), "blau"},
        {RGB(0, 0, 160), "dunkelblau"},
        {RGB(0, 238, 225), "türkisfarben"},
        {RGB(0, 255, 255), "hellblau"},
        {RGB(255, 0, 255), "pinkfarben"},
        {RGB(192, 192, 192), "grau"},
        {RGB(10, 80, 55), "dunkelgrün"},
        {RGB(0, 128, 0), "grün"},
        {RGB(84, 207, 142), "hellgrün"},
        {RGB(36, 154, 27), "grasgrün"},
        {RGB(128, 128, 0), "olivfarben"},
        {RGB(255, 255, 255), "weiß"},
        {RGB(245, 206, 177), "hellbraun"},
        {RGB(128, 0, 0), "weinrot"},
    }};
    for (const Named& n : table)
        if (n.Value == c)
            return n.Stem;
    return "farbig";
}

std::string Numbers(const char* one, const char* many, int first, int size)
{
    if (size == 1)
        return std::string(one) + " " + std::to_string(first);
    return std::string(many) + " " + std::to_string(first) + (size == 2 ? " und " : " bis ") +
           std::to_string(first + size - 1);
}

bool Free(const TCase& b, int col, int row) { return Grid::OnBoard(col, row) && b.Grid.At(col, row) == 0; }

} // namespace

std::string VehicleName(const TCase& board, std::int32_t k)
{
    const Tvehicle& v = board.Vehicle(k);
    const bool car = v.Size <= 2;
    // Without an article: "rotes Auto" (neuter), "blauer Lastwagen".
    std::string name = std::string(ColourStem(v.Color)) + (car ? "es Auto" : "er Lastwagen");
    if (k == board.Target)
        name += ", Ziel";
    const bool horizontal = IsHorizontal(v.Dir);
    name += ", " + Numbers("Spalte", "Spalten", v.Col, horizontal ? v.Size : 1);
    name += ", " + Numbers("Zeile", "Zeilen", v.Row, horizontal ? 1 : v.Size);
    return name;
}

std::string VehicleDescription(const TCase& board, std::int32_t k, bool held)
{
    const Tvehicle& v = board.Vehicle(k);
    const bool horizontal = IsHorizontal(v.Dir);
    std::string text = horizontal ? "waagerecht" : "senkrecht";
    if (held)
        text += ", gehalten";
    std::vector<std::string_view> ways;
    if (horizontal) {
        if (Free(board, v.Col - 1, v.Row))
            ways.push_back("nach links");
        if (Free(board, v.Col + v.Size, v.Row))
            ways.push_back("nach rechts");
    } else {
        if (Free(board, v.Col, v.Row - 1))
            ways.push_back("nach oben");
        if (Free(board, v.Col, v.Row + v.Size))
            ways.push_back("nach unten");
    }
    if (ways.empty())
        return text + ", kann nicht fahren";
    text += ", kann ";
    text += ways[0];
    if (ways.size() > 1) {
        text += " und ";
        text += ways[1];
    }
    return text + " fahren";
}

std::string BoardDescription(const TCase& board)
{
    std::string text = "6 mal 6 Felder, Ausfahrt ";
    switch (board.ExitDir) {
    case DirLeft: text += "links in Zeile " + std::to_string(board.GoalRow); break;
    case DirRight: text += "rechts in Zeile " + std::to_string(board.GoalRow); break;
    case DirUp: text += "oben in Spalte " + std::to_string(board.GoalCol); break;
    default: text += "unten in Spalte " + std::to_string(board.GoalCol); break;
    }
    return text + ". Pfeiltasten wählen ein Fahrzeug, Leertaste nimmt es, Pfeiltasten fahren es, "
                  "Eingabetaste oder Leertaste stellt es ab.";
}

} // namespace stellhof
