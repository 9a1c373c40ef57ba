// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// A group of new puzzles: the fewest vehicle moves its puzzles need lies
// from Fewest to Most, as in the built-in group of the name.
struct PuzzleGroup {
    std::string_view Name;
    int Fewest;
    int Most;
};

constexpr std::array<PuzzleGroup, 5> PuzzleGroups{{
    {"Anfänger", 4, 13},
    {"Schüler", 8, 18},
    {"Lehrling", 14, 28},
    {"Meister", 24, 39},
    {"Experte", 40, 60},
}};

// The group of that name (as SameGroup compares), or -1.
int PuzzleGroupByName(std::string_view name);

// Puzzle numbers run from 1 to this; a player types them.
constexpr std::uint64_t MostPuzzleNumber = 999'999'999;

// "Meister-Nr.123" (a level text ends a name at a blank): the name of a new puzzle; its group is the group's.
std::string NewPuzzleName(int group, std::uint64_t number);

struct MadePuzzle {
    std::string LevelText; // one case, named by NewPuzzleName
    int Moves = 0;         // the fewest vehicle moves from the start to the goal
    std::size_t Reachable = 0;
    int MostSteps = 0;
    // The covered cells of each vehicle, the target marked, sorted: equal
    // for two numbers that made the same puzzle.
    std::vector<std::uint64_t> Layout;
};

// How a generation stands, for a progress shown while it runs.
struct GeneratorProgress {
    int Layouts = 0;   // vehicle sets searched so far
    int BestMoves = 0; // the most moves of a puzzle found so far
};

// The most threads one generation takes: each keeps a search's memory of
// some 15 MB.
constexpr int MostThreads = 64;

// How a generation runs; the puzzle a number makes does not depend on
// Threads.
struct MakeOptions {
    // Worker threads, at most MostThreads; 0 for one per core the machine
    // has (at most MostThreads).
    int Threads = 0;
    // Asked for each layout (MadePuzzle::Layout) before it is handed out,
    // from the generator's threads, one call at a time: false passes it
    // over, and the generator takes another start or climbs on. It should
    // read only what nobody changes while the generation runs. Built-in
    // layouts are passed over without asking.
    std::function<bool(const std::vector<std::uint64_t>& layout)> Accept;
    // Climbs begun before the generation gives up (nothing made); 0 for no
    // bound.
    std::uint64_t MostClimbs = 0;
};

// The threads MakeOptions{}.Threads stands for.
int DefaultThreads();

// Makes the puzzle of that group and number, the same on every machine:
// climbs from random vehicle sets, numbered and each drawn from the
// number, replace one vehicle at a time while the set's best puzzle (each
// set searched from its solved positions backwards) gets no worse, until
// one reaches the moves the number wants; the first climb in their order
// that does gives the puzzle, one of its positions drawn from the number.
// The climbs run on Threads threads. Nothing when stopped (checked between
// two vehicle sets and inside each set's search) or given up. progress,
// where given, is called on the calling thread while the climbs run.
// group is an index into PuzzleGroups, number from 1 to MostPuzzleNumber.
std::optional<MadePuzzle> MakePuzzle(int group, std::uint64_t number, std::stop_token stop = {},
                                     const std::function<void(const GeneratorProgress&)>& progress = {},
                                     const MakeOptions& options = {});

} // namespace stellhof
