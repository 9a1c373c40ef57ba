// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The board in words, as a screen reader speaks it: each vehicle's name
// (its colour, its kind, whether it is the one to get out, where it stands)
// and description (how it lies, which ways it can move now), and the board's
// own description with its exit.

#include "model/moves.h"
#include "model/tcase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// What the board is called, wherever it is named.
inline constexpr std::string_view BoardName = "Spielfeld";

// "rotes Auto, Ziel, Spalten 2 und 3, Zeile 3"
std::string VehicleName(const TCase& board, std::int32_t k);
// "waagerecht, kann nach links und nach rechts fahren"; held adds "gehalten"
std::string VehicleDescription(const TCase& board, std::int32_t k, bool held);
// "6 mal 6 Felder, Ausfahrt rechts in Zeile 3" and how to play it by keys
std::string BoardDescription(const TCase& board);

// What keyboard play says beyond the focus, one utterance an event.
// "Ausfahrt rechts in Zeile 3"
std::string ExitWords(const TCase& board);
// "grüner Lastwagen genommen"
std::string TakenWords(const TCase& board, std::int32_t k);
// "Spalten 4 bis 6, Zeile 6": where vehicle k stands after a step
std::string PlaceWords(const TCase& board, std::int32_t k);
// "abgestellt, Autos: 1, Bewegungen: 2"
std::string PutDownWords(std::int32_t carMoves, std::int32_t steps);
// "Autos: 1, Bewegungen: 2"
std::string CountersWords(std::int32_t carMoves, std::int32_t steps);
// "zurückgenommen: blauer Lastwagen, Spalte 4, Zeilen 1 bis 3, Autos: 1,
// Bewegungen: 1": the vehicle whose move went back, where it stands now
std::string UndoneWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps);
// "nichts zurückzunehmen"
std::string NothingToUndoWords();
// "Spalten 5 und 6, Zeile 3, gelöst, Autos: 4, Bewegungen: 8": where the
// step that solved the level left vehicle k, and the counters at the end
std::string SolvedWords(const TCase& board, std::int32_t k, std::int32_t carMoves, std::int32_t steps);
// The line of fewest moves, shown and said on arrival: "Kürzeste Lösung:
// 22 Züge", "Keine Lösung", or "Kürzeste Lösung: nicht ermittelt" where
// FewestMoves could not tell.
std::string FewestMovesLine(std::optional<int> fewest);
// The same line once the player has solved the case with carMoves moves:
// "Gelöst mit 30 Zügen, die kürzeste Lösung braucht 22" or "Gelöst mit 22
// Zügen, so wenigen wie möglich".
std::string SolvedComparedLine(std::int32_t carMoves, std::optional<int> fewest);
// Why vehicle k did not step dir: across its axis, the board's edge, or
// the vehicle in its way: "fährt nur waagerecht", "Rand", "blockiert vom
// blauen Lastwagen, Spalte 4, Zeilen 2 bis 4"
std::string RefusedStepWords(const TCase& board, std::int32_t k, std::uint8_t dir);
// "kein Fahrzeug nach rechts"
std::string NoVehicleWords(std::uint8_t dir);
// "grüner Lastwagen fährt hinaus"
std::string LeavesWords(const TCase& board, std::int32_t k);
// "rotes Auto, Spalten 2 und 3, Zeile 3, 2 Felder nach rechts": vehicle k
// moves cells that way from where it stands
std::string MoveWords(const TCase& board, std::int32_t k, std::uint8_t dir, std::int32_t cells);
// "2 Felder nach links"
std::string WayWords(std::uint8_t dir, std::int32_t cells);
// A move text in words, as MoveWords says it from where its vehicle stands
// on board; empty where the text names no vehicle of the board or no way.
std::string MoveTextWords(const TCase& board, std::string_view move);
// What the board's reading keys say.
// "Zeile 3: frei, rotes Auto Spalten 2 und 3, blauer Lastwagen Spalte 4,
// frei, frei, Ausfahrt": the row's free cells one by one and each vehicle
// once with the columns it covers there, so that two vehicles of one kind
// that touch are two; the exit where it lies on that row's end
std::string RowWords(const TCase& board, int row);
// "Spalte 4: frei, blauer Lastwagen Zeilen 2 bis 4, ...": the column
// likewise, top to bottom
std::string ColumnWords(const TCase& board, int col);
// "nach links 1 Feld frei bis zum Rand; nach rechts blockiert vom blauen
// Lastwagen, Spalte 4, Zeilen 2 bis 4": what ends vehicle k's way on each
// side along its axis
std::string BlockerWords(const TCase& board, std::int32_t k);
// "Weg zur Ausfahrt: 3 Felder, blockiert vom blauen Lastwagen, Spalte 4,
// Zeilen 2 bis 4; vom gelben Auto, ...": the vehicles between the target
// and the exit, nearest first, or "Weg zur Ausfahrt frei, 3 Felder"
std::string ExitWayWords(const TCase& board);
// "9 Fahrzeuge: rotes Auto, Ziel, Spalten 2 und 3, Zeile 3, waagerecht;
// grüner Lastwagen, Spalte 1, Zeilen 1 bis 3, senkrecht; ...": every
// vehicle on the board with its place and how it lies, the target first,
// the others row by row of their first cell, left to right.
std::string FleetWords(const TCase& board);
// "Meister-1. Ausfahrt rechts in Zeile 3. Kürzeste Lösung: 22 Züge": a
// level's name, its exit and the line of moves below the board.
std::string LevelWords(const TCase& board, const std::string& movesLine);
// "schon gelöst, jeder Zug zeigt die Meldung wieder, bis eine neue Aufgabe
// gewählt ist, Autos: 5, Bewegungen: 9": why a step on a solved board
// brings the message back
std::string SolvedAgainWords(std::int32_t carMoves, std::int32_t steps);
// "Vorschlag: grüner Lastwagen, Spalten 3 bis 5, Zeile 6, 2 Felder nach
// links": a hint's move text in words, from where its vehicle stands;
// with place false only its way, "Vorschlag: 2 Felder nach links", for a
// vehicle that the keyboard's move has just named. Empty where the text
// names no vehicle or way.
std::string HintWords(const TCase& board, std::string_view move, bool place = true);
// Why the board's hint key found no move: the puzzle is solved, or the
// search found no way.
std::string NoHintWords(bool solved);

// The entries of a history that led to board, each in words from where its
// vehicle stood before that move; empty for an entry MoveTextWords cannot say.
std::vector<std::string> MoveListWords(const TCase& board, const MoveList& moves);

} // namespace stellhof
