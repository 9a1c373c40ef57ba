// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/board_keys.h"

#include <algorithm>
#include <vector>

namespace stellhof {

namespace {

// The names of the keys with action, each once, joined by "oder".
std::string NamesOf(BoardAction action)
{
    std::vector<std::string_view> names;
    // Several entries may share a name: the four arrow entries give one "Pfeiltasten", and ReadRow
    // gives "Z oder 1 bis 6", in table order.
    for (const BoardKey& key : BoardKeys)
        if (key.Action == action && std::find(names.begin(), names.end(), key.Name) == names.end())
            names.push_back(key.Name);
    std::string text;
    for (const std::string_view name : names)
        text += (text.empty() ? "" : " oder ") + std::string(name);
    return text;
}

} // namespace

std::string KeysHelp()
{
    // Both are spoken twice, first for choosing and taking, then for driving and putting down. The
    // verbs around the names are fixed text, singular after "Leertaste oder Eingabetaste" but
    // plural after "Z oder 1 bis 6", so a change to the names in BoardKeys may need another verb
    // form here. An action without keys would leave its clause without a subject.
    const std::string arrows = NamesOf(BoardAction::Arrow);
    const std::string take = NamesOf(BoardAction::TakeOrPutDown);
    return arrows + " wählen ein Fahrzeug, " + take + " nimmt es, " + arrows + " fahren es, " + take +
           " stellt es ab. " + NamesOf(BoardAction::ReadRow) + " lesen seine Zeile oder die Zeile der Zahl, " +
           NamesOf(BoardAction::ReadColumn) + " ebenso die Spalte, " + NamesOf(BoardAction::ReadBlockers) +
           " sagt, was es blockiert, " + NamesOf(BoardAction::ReadExitWay) + " den Weg zur Ausfahrt, " +
           NamesOf(BoardAction::Hint) + " schlägt einen Zug vor, " + NamesOf(BoardAction::TellLevel) +
           " sagt die Aufgabe und die Zähler, " + NamesOf(BoardAction::ToTarget) + " geht zum roten Auto, " +
           NamesOf(BoardAction::ReadFleet) + " nennt alle Fahrzeuge.";
}

} // namespace stellhof
