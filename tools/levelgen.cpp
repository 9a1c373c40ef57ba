// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelgen.h"

#include "levels/bounded_random.h"
#include "levels/climb.h"
#include "levels/puzzle_rules.h"

#include "levelkit.h"
#include "levels/builtin.h"
#include "levels/parser.h"

#include "solver/explore.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace stellhof::tools {
namespace {

// The vehicle lines of a case as a level text holds them. The built-in text
// is the one source of the cases written out by hand.
std::string KeptLines(std::string_view levelText, const char* name)
{
    // The block's first line is the case's own header, so an empty block means the name was not
    // found, while a block of one line gives an empty string and no error.
    const std::vector<std::string> block = CaseLinesOf(levelText, name);
    if (block.empty())
        throw std::invalid_argument(std::string("the base text has no case ") + name);
    std::string lines;
    // Starts at 1 because GenerateLevelText writes the keyword and name line itself from the plan;
    // keeping the block's first line would double it.
    for (std::size_t i = 1; i < block.size(); ++i)
        lines += block[i] + '\n';
    return lines;
}

// Colours for vehicles other than the target: the made ones and
// "ltbrown"; "black" and "brown" are placed where the set wants them,
// "fuchsia" and "dkgreen" are not used.
constexpr std::array<std::string_view, MadeColours.size() + 1> Palette = [] {
    std::array<std::string_view, MadeColours.size() + 1> all{};
    std::copy(MadeColours.begin(), MadeColours.end(), all.begin());
    all.back() = "ltbrown";
    return all;
}();

// "Anfänger-2" carries the one vehicle written with direction "u".
bool NeedsVerticalTruck(const CasePlan& plan) { return std::string(plan.Name) == "Anfänger-2"; }

// One case's result, filled in stages: Make sets P with its start at a hardest position, and
// StartAt later moves that start to lie exactly Moves from the goal. Moves therefore never exceeds
// Hardest.
struct Made {
    Puzzle P;
    std::int32_t Moves = 0;
    std::int32_t Hardest = 0;
    int Rounds = 0;
};

// Searches for one case's puzzle by hill climbing: random layouts are scored by their hardest
// reachable position, then changed one piece at a time. All draws come from Random_ in sequence,
// so adding, dropping or reordering a draw changes every puzzle made from a given seed. The plan
// is held by reference and must outlive the Maker.
class Maker {
public:
    Maker(const CasePlan& plan, std::uint64_t seed) : Plan_(plan), Random_(seed) {}

    // Reports every new best (moves and round), for trial runs of one case.
    std::function<void(int, int)> OnBest;

    Made Make(int hardRounds);

private:
    Piece TargetPiece() const
    {
        Piece t;
        t.Horizontal = Plan_.Exit == 'R';
        t.Line = static_cast<std::uint8_t>(Plan_.TargetLine - 1);
        t.Size = 2;
        return t;
    }
    // Trucks block more cells: few-vehicle boards need more of them to be hard.
    int TruckPercent() const { return Plan_.Vehicles <= 8 ? 45 : 28; }
    // The position of the target's first cell when it stands at the exit. Having size 2, it covers
    // cells 4 and 5 at the right edge, or 0 and 1 at the top.
    int GoalPos() const { return Plan_.Exit == 'R' ? 4 : 0; }
    int TargetIndex() const { return Plan_.Target - 1; }

    // A piece may not lie along the target's line: it could leave at the exit.
    bool Allowed(const Piece& piece) const
    {
        const Piece t = TargetPiece();
        return !(piece.Horizontal == t.Horizontal && piece.Line == t.Line);
    }

    bool PlaceRandomPiece(Puzzle& p, std::size_t index, std::uint64_t occupied);
    Puzzle RandomLayout();
    // Hardest distance of the layout's component, or -1 when it breaks a
    // rule; moves the layout's start to a hardest position.
    int Score(Puzzle& p);
    // Replaces one vehicle other than the target with a freshly drawn one; false means no place
    // was found and the layout is unchanged.
    bool Mutate(Puzzle& p);

    const CasePlan& Plan_;
    std::mt19937_64 Random_;
};

// Draws whole pieces until one fits, giving up after 200 tries. The puzzle is written only on
// success, so a false return leaves the old piece and start in place, though the random state has
// moved on.
bool Maker::PlaceRandomPiece(Puzzle& p, std::size_t index, std::uint64_t occupied)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        Piece piece;
        piece.Horizontal = DrawInt(Random_, 0, 99) < 50;
        piece.Size = DrawInt(Random_, 0, 99) < TruckPercent() ? 3 : 2;
        piece.Line = static_cast<std::uint8_t>(DrawInt(Random_, 0, 5));
        if (!Allowed(piece))
            continue;
        // The upper bound keeps the piece's last cell on the board: on a line of six cells a truck
        // starts at 0 to 3, a shorter vehicle at 0 to 4.
        const auto at = static_cast<std::uint8_t>(DrawInt(Random_, 0, BoardCells - piece.Size));
        if (PieceMask(piece, at) & occupied)
            continue;
        p.Pieces[index] = piece;
        p.Start[index] = at;
        return true;
    }
    return false;
}

// Places the target first, then the others around it. If one vehicle finds no place the whole
// layout is dropped and drawn anew, so the loop ends only with a full board.
Puzzle Maker::RandomLayout()
{
    while (true) {
        Puzzle p;
        p.Pieces.resize(static_cast<std::size_t>(Plan_.Vehicles));
        p.Start.resize(p.Pieces.size());
        p.Target = TargetIndex();
        p.GoalPos = GoalPos();
        const auto t = static_cast<std::size_t>(p.Target);
        p.Pieces[t] = TargetPiece();
        // This start is provisional: Score replaces it, like the others, with a position from the
        // hardest state it finds.
        p.Start[t] = static_cast<std::uint8_t>(DrawInt(Random_, 0, 3));
        std::uint64_t occupied = PieceMask(p.Pieces[t], p.Start[t]);
        bool placed = true;
        for (std::size_t k = 0; k < p.Pieces.size() && placed; ++k) {
            if (k == t)
                continue;
            // After a failed placement the next line adds the mask of a piece that was never
            // filled in. That has no effect, because the loop ends and the layout is discarded.
            placed = PlaceRandomPiece(p, k, occupied);
            occupied |= PieceMask(p.Pieces[k], p.Start[k]);
        }
        if (placed)
            return p;
    }
}

// Explores all positions reachable from the layout and takes the greatest distance as its score. A
// return of -1 leaves the start as it was; otherwise the start moves within the same component, so
// the score still holds for the changed puzzle.
int Maker::Score(Puzzle& p)
{
    if (NeedsVerticalTruck(Plan_) &&
        std::none_of(p.Pieces.begin(), p.Pieces.end(), [](const Piece& q) { return !q.Horizontal && q.Size == 3; }))
        return -1;
    const Component comp = Explore(p, ComponentLimit);
    // StartAt repeats this exploration with the same limit and does not check Complete itself; it
    // relies on incomplete components being turned away here.
    if (!comp.Complete || comp.MostSteps > MostOpenSteps)
        return -1;
    std::int32_t hardest = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i < comp.States.size(); ++i) {
        // The strict comparison keeps the first of several equally hard positions, so the choice
        // follows the order of States.
        if (comp.Moves[i] > hardest) {
            hardest = comp.Moves[i];
            at = i;
        }
    }
    // Reached when no state has a distance of zero or more, which leaves no position to start
    // from.
    if (hardest < 0)
        return -1;
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        p.Start[k] = PositionOf(comp.States[at], k);
    return hardest;
}

// The target is never picked, so the draw loop needs at least one other vehicle to end. The
// smallest case made from the plan has five.
bool Maker::Mutate(Puzzle& p)
{
    std::size_t k = 0;
    do
        k = static_cast<std::size_t>(DrawInt(Random_, 0, static_cast<int>(p.Pieces.size()) - 1));
    while (static_cast<int>(k) == p.Target);
    // The picked vehicle's own cells are freed first, so its replacement may overlap the old
    // place. Pieces never overlap, so clearing its mask frees no cell of another vehicle.
    const std::uint64_t others = Occupancy(p, Pack(p.Start)) & ~PieceMask(p.Pieces[k], p.Start[k]);
    return PlaceRandomPiece(p, k, others);
}

// Climbs from a random layout and restarts when stuck. With wanted moves it stops at the first
// layout at least that hard and throws if none turns up; with 0 it uses all its rounds and keeps
// the hardest recorded.
Made Maker::Make(int hardRounds)
{
    const int wanted = Plan_.Moves;
    Made best;
    best.Hardest = -1;
    // A wanted number gets a larger budget because the climb can stop early: with hardRounds 1000
    // it may take 4000 rounds, while a case made as hard as found always runs 1000.
    const int rounds = wanted > 0 ? 4 * hardRounds : hardRounds;
    const int restartAfter = 3000; // rounds without a gain before a fresh layout

    Puzzle current = RandomLayout();
    int currentScore = Score(current);
    int stale = 0;
    int roundsUsed = 0;
    for (int round = 0; round < rounds; ++round, ++roundsUsed) {
        // The best layout is copied apart from the current one, since a restart throws the current
        // one away.
        if (currentScore > best.Hardest) {
            best.P = current;
            best.Hardest = currentScore;
            if (OnBest)
                OnBest(best.Hardest, round);
        }
        // The climb may overshoot: for 8 wanted moves a layout of 11 is accepted, and StartAt
        // later picks a position 8 moves out.
        if (wanted > 0 && best.Hardest >= wanted)
            break;
        // A layout that breaks a rule is replaced at once, without touching the stale count.
        // Otherwise 3000 rounds in a row without a gain are climbed and the next one restarts;
        // each restart uses up a round too.
        if (currentScore < 0 || ++stale > restartAfter) {
            current = RandomLayout();
            currentScore = Score(current);
            stale = 0;
            continue;
        }
        const auto changed = [&](Puzzle& candidate) { return Mutate(candidate); };
        const auto scored = [&](Puzzle& candidate) { return Score(candidate); };
        // Only a real gain resets the count. Any other outcome lets it grow, so a climb that never
        // improves still reaches the restart.
        if (ClimbRound(current, currentScore, currentScore, changed, scored) == ClimbStep::Gained)
            stale = 0;
    }
    // With no wanted number the floor is 1, so a case with only rejected layouts, or with a
    // hardest distance of 0, fails as well.
    if (best.Hardest < std::max(wanted, 1))
        throw std::runtime_error(std::string(Plan_.Name) + ": reached only " + std::to_string(best.Hardest));
    // For a case made as hard as found this is provisional; GenerateLevelText may lower it to the
    // ceiling set by a later case.
    best.Moves = wanted > 0 ? wanted : best.Hardest;
    best.Rounds = roundsUsed;
    return best;
}

// Moves the start of a made puzzle to the first position of its component
// that lies the wanted number of moves from the goal.
void StartAt(Made& made, int moves)
{
    // Any distance from 0 to Hardest can be found: a shortest solution from a hardest position
    // passes through every smaller distance. From 11 moves out, three moves along it leave 8. The
    // throw below is reached only if the caller asks for more than Hardest.
    const Component comp = Explore(made.P, ComponentLimit);
    for (std::size_t i = 0; i < comp.States.size(); ++i) {
        if (comp.Moves[i] == moves) {
            for (std::size_t k = 0; k < made.P.Pieces.size(); ++k)
                made.P.Start[k] = PositionOf(comp.States[i], k);
            made.Moves = moves;
            return;
        }
    }
    throw std::logic_error("no position at the wanted distance");
}

// The vehicle lines of a made case: the target at its number, the others
// in reading order (row, then column), coloured from the palette.
std::string VehicleLines(const CasePlan& plan, const Made& made, std::uint64_t seed, bool& wroteUp)
{
    // A generator of its own, so the colours do not depend on how many draws the climb used.
    std::mt19937_64 random(seed);
    struct Line {
        int Col, Row;
        bool Horizontal;
        int Size;
        std::string Colour;
    };
    std::vector<Line> others;
    Line target{};
    for (std::size_t k = 0; k < made.P.Pieces.size(); ++k) {
        const Piece& piece = made.P.Pieces[k];
        const int pos = made.P.Start[k] + 1;
        const int line = piece.Line + 1;
        Line l{piece.Horizontal ? pos : line, piece.Horizontal ? line : pos, piece.Horizontal, piece.Size, ""};
        if (static_cast<int>(k) == made.P.Target)
            target = l;
        else
            others.push_back(l);
    }
    // No two vehicles share a first cell, so the order has no ties. Sorting comes before the
    // colour draws, which ties each drawn colour to a place in reading order.
    std::sort(others.begin(), others.end(),
              [](const Line& a, const Line& b) { return std::tie(a.Row, a.Col) < std::tie(b.Row, b.Col); });
    for (Line& l : others)
        l.Colour = std::string(Palette[DrawBetween(random, 0, Palette.size() - 1)]);
    const bool brown = std::string(plan.Name) == "Lehrling-4" || std::string(plan.Name) == "Lehrling-9";
    // Overwrites a colour after all are drawn, so the other vehicles keep theirs. Lehrling-4 has
    // 11 others and the sixth turns brown; Lehrling-9 has 7 and it is the fourth.
    if (brown)
        others[others.size() / 2].Colour = "brown";

    std::ostringstream text;
    auto write = [&](const Line& l, bool isTarget) {
        std::string dir = l.Horizontal ? "r" : "d";
        // The flag belongs to the caller and spans all cases, so at most one line per text is
        // written with "u". Score rejects layouts of this case without a vertical truck, so a made
        // one has a vehicle to carry it.
        if (!wroteUp && !isTarget && !l.Horizontal && l.Size == 3 && NeedsVerticalTruck(plan)) {
            dir = "u";
            wroteUp = true;
        }
        const std::string_view exit = !isTarget ? "" : plan.Exit == 'R' ? "r" : "u";
        const std::string line = VehicleLineText(l.Col, l.Row, dir, l.Size, isTarget ? "red" : l.Colour, exit);
        text << (plan.Capitals ? UpperAscii(line) : line) << '\n';
    };
    std::size_t other = 0;
    // The target takes its planned number and the others fill the gaps in order. In Schüler-5,
    // with target 4 of 11, the first three others become 1 to 3 and the fourth becomes 5.
    for (int k = 1; k <= plan.Vehicles; ++k) {
        if (k == plan.Target)
            write(target, true);
        else
            write(others[other++], false);
    }
    return text.str();
}

} // namespace

// The order of the rows is part of the result: a row's index enters the seeds of its climb and its
// colours, so inserting or moving a row changes the puzzles made for the rows it shifts. The table
// is static, so the references the Makers hold stay valid.
const std::vector<CasePlan>& BuiltinPlan()
{
    // Name, vehicles, target, exit, target row or column, keyword,
    // capitals, wanted moves (0: as hard as found), written-out lines and,
    // where the common seed's climb fell short of the wanted moves or took
    // far longer, the seed of the trial run of `generate --only` that got
    // there.
    static const std::vector<CasePlan> plan = {
        {"Anfänger-1", 4, 1, 'R', 3, "Case", false, 0, true},
        {"Anfänger-2", 6, 1, 'R', 3, "Case", false, 5, false},
        {"Anfänger-3", 5, 1, 'R', 1, "Case", false, 6, false},
        {"Anfänger-4", 5, 1, 'R', 4, "Case", false, 7, false},
        {"Anfänger-5", 7, 1, 'U', 1, "CASE", false, 0, true},
        {"Anfänger-6", 8, 1, 'U', 1, "CASE", false, 8, false},
        {"Anfänger-7", 7, 1, 'U', 1, "CASE", false, 10, false},
        {"Anfänger-8", 13, 1, 'U', 1, "CASE", false, 0, true},
        {"Schüler-1", 8, 1, 'R', 3, "CASE", true, 8, false},
        {"Schüler-2", 11, 2, 'R', 3, "CASE", true, 9, false},
        {"Schüler-3", 6, 1, 'R', 3, "CASE", true, 10, false},
        {"Schüler-4", 7, 2, 'R', 3, "CASE", true, 11, false},
        {"Schüler-5", 11, 4, 'R', 3, "CASE", true, 12, false},
        {"Schüler-6", 10, 3, 'R', 3, "Case", false, 13, false},
        {"Schüler-7", 9, 2, 'R', 3, "Case", false, 14, false},
        {"Schüler-8", 14, 5, 'R', 3, "Case", false, 15, false},
        {"Schüler-9", 12, 2, 'R', 3, "Case", false, 16, false},
        {"Schüler-10", 12, 5, 'R', 3, "Case", false, 18, false},
        {"Lehrling-1", 8, 3, 'R', 3, "CASE", true, 14, false},
        {"Lehrling-2", 8, 2, 'R', 3, "Case", false, 16, false},
        {"Lehrling-3", 13, 8, 'R', 3, "Case", false, 18, false},
        {"Lehrling-4", 12, 6, 'R', 3, "Case", false, 19, false},
        {"Lehrling-5", 14, 7, 'R', 3, "Case", false, 20, false},
        {"Lehrling-6", 11, 8, 'R', 3, "Case", false, 22, false},
        {"Lehrling-7", 12, 2, 'R', 3, "Case", false, 0, true},
        {"Lehrling-8", 9, 5, 'R', 3, "Case", false, 24, false},
        {"Lehrling-9", 8, 4, 'R', 3, "Case", false, 26, false},
        {"Lehrling-10", 10, 2, 'R', 3, "case", false, 0, true},
        {"Meister-1", 7, 3, 'R', 3, "CASE", false, 22, false}, // seven vehicles: 22 is the most found
        {"Meister-2", 12, 3, 'R', 3, "CASE", false, 26, false},
        {"Meister-3", 10, 6, 'R', 3, "CASE", false, 27, false},
        {"Meister-4", 10, 6, 'R', 3, "CASE", false, 28, false},
        {"Meister-5", 13, 4, 'R', 3, "CASE", false, 30, false},
        {"Meister-6", 12, 4, 'R', 3, "CASE", false, 31, false},
        {"Meister-7", 10, 2, 'R', 3, "CASE", false, 32, false},
        {"Meister-8", 12, 2, 'R', 3, "CASE", false, 34, false},
        {"Meister-9", 12, 2, 'R', 3, "Case", false, 36, false},
        {"Meister-10", 10, 4, 'R', 3, "Case", false, 38, false},
        {"Experte-1", 11, 4, 'R', 3, "Case", false, 40, false},
        {"Experte-2", 11, 2, 'R', 3, "Case", false, 41, false},
        {"Experte-3", 12, 1, 'R', 3, "Case", false, 42, false},
        {"Experte-4", 12, 2, 'R', 3, "Case", false, 43, false, 3},
        {"Experte-5", 11, 1, 'R', 3, "Case", false, 45, false, 4},
        {"Experte-6", 12, 7, 'R', 3, "Case", false, 45, false, 2},
        {"Experte-7", 13, 5, 'R', 3, "Case", false, 46, false, 2},
        {"Experte-8", 11, 2, 'R', 3, "Case", false, 46, false, 5},
        {"Experte-9", 12, 1, 'R', 3, "Case", false, 46, false, 6},
        {"Experte-10", 13, 8, 'R', 3, "Case", false, 0, false},
    };
    return plan;
}

namespace {

// The --seed a case is made from.
std::uint64_t CaseSeed(const GeneratorOptions& options, const CasePlan& plan)
{
    // Zero stands for no seed of its own, so a plan cannot ask for seed 0 explicitly.
    return plan.Seed != 0 ? plan.Seed : options.Seed;
}

// Whether this run makes the case (the others keep their lines).
bool IsMade(const GeneratorOptions& options, const CasePlan& plan)
{
    // Written-out cases are never made, even when named in Only. An empty Only selects all the
    // rest.
    return !plan.WrittenOut && (options.Only.empty() ||
                                std::find(options.Only.begin(), options.Only.end(), plan.Name) != options.Only.end());
}

} // namespace

// Works in phases that depend on each other: check the options and kept cases, climb in parallel,
// settle the starting distances, then write in plan order. Each case has its own generator, so
// neither the thread count nor the finishing order affects its draws.
std::string GenerateLevelText(const GeneratorOptions& options)
{
    if (options.HardRounds < 1 || options.HardRounds > MaxHardRounds)
        throw std::invalid_argument("rounds out of range 1 to " + std::to_string(MaxHardRounds));
    if (options.Threads < 1 || options.Threads > MaxThreads)
        throw std::invalid_argument("threads out of range 1 to " + std::to_string(MaxThreads));
    const std::vector<CasePlan>& plan = BuiltinPlan();
    for (const std::string& name : options.Only)
        if (std::none_of(plan.begin(), plan.end(), [&](const CasePlan& c) { return c.Name == name; }))
            throw std::invalid_argument("no planned case " + name);
    // Every case taken from the base is there before any climb starts.
    const std::string_view base = options.Base ? std::string_view(*options.Base) : BuiltinLevelText();
    // The returned lines are dropped; the call is made for its exception, so a missing case fails
    // before the long climbs. Written-out cases come from the built-in text even when another base
    // is given.
    for (const CasePlan& c : plan)
        if (!IsMade(options, c))
            KeptLines(c.WrittenOut ? BuiltinLevelText() : base, c.Name);
    // Sized before the threads start and never resized, so each worker can fill its own element
    // without a lock.
    std::vector<Made> made(plan.size());
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    std::exception_ptr failure;
    // Progress is called from the worker threads, one call at a time, with the lock held. The same
    // mutex guards failure.
    auto report = [&](const std::string& line) {
        if (options.Progress) {
            const std::lock_guard lock(progressLock);
            options.Progress(line);
        }
    };

    auto work = [&] {
        // The atomic increment hands each index to exactly one worker; a worker stops once its
        // index is past the end.
        for (std::size_t i = next++; i < plan.size(); i = next++) {
            if (!IsMade(options, plan[i]))
                continue;
            const std::string name = plan[i].Name;
            try {
                // The factor keeps cases with different small seeds apart, since the index stays
                // far below it. Experte-4 has seed 3 and index 41, giving 3 * 1000003 + 41 =
                // 3000050.
                Maker maker(plan[i], CaseSeed(options, plan[i]) * 1000003u + i);
                if (!options.Only.empty())
                    maker.OnBest = [&](int moves, int round) {
                        report(name + " best=" + std::to_string(moves) + " round=" + std::to_string(round));
                    };
                made[i] = maker.Make(options.HardRounds);
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is stored
                // and rethrown after the joins. This worker stops, the others carry on with the
                // remaining cases, and a later failure replaces an earlier one.
                const std::lock_guard lock(progressLock);
                failure = std::current_exception();
                return;
            }
            report(name + " hardest=" + std::to_string(made[i].Hardest) + " rounds=" + std::to_string(made[i].Rounds));
        }
    };
    std::vector<std::thread> workers;
    const auto wanted = static_cast<std::size_t>(options.Threads);
    try {
        // More threads than cases would find no work, so the count is capped at the size of the
        // plan.
        for (std::size_t t = 0; t < std::min(wanted, plan.size()); ++t)
            workers.emplace_back(work);
    } catch (...) {
        // A thread the system would not start: the others finish the work.
        if (workers.empty())
            throw;
    }
    // All workers must be joined before failure and made are read, as the code below takes no
    // lock.
    for (std::thread& w : workers)
        w.join();
    if (failure)
        std::rethrow_exception(failure);

    // The hardest group climbs: each case made as hard as found starts no
    // harder than the next one made so.
    int ceiling = 1 << 30;
    // Runs from the last case to the first so that each limit comes from the case after it:
    // results of 50 and then 47 would both start at 47. Cases with wanted moves are skipped and do
    // not affect the ceiling.
    for (std::size_t i = plan.size(); i-- > 0;) {
        if (!IsMade(options, plan[i]) || plan[i].Moves > 0)
            continue;
        made[i].Moves = std::min(made[i].Hardest, ceiling);
        ceiling = made[i].Moves;
    }
    // Has to follow the loop above, which settles the final Moves of the cases made as hard as
    // found.
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (IsMade(options, plan[i]))
            StartAt(made[i], made[i].Moves);

    std::ostringstream text;
    text << "; Case,level\n";
    bool wroteUp = false;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const std::string name = plan[i].Name;
        // Every case's lines end with a newline, so one more leaves a blank line between cases;
        // the Meister and Experte groups are set off by two and three.
        if (i > 0)
            text << (name == "Meister-1" ? "\n\n" : name == "Experte-1" ? "\n\n\n" : "\n");
        text << plan[i].Keyword << ',' << name << '\n';
        if (i == 0)
            text << ";col,row,direction,size,color,wdirection\n";
        // The colour seed is the case's seed plus its index, so a case made again with the same
        // seed and vehicle count gets the same colours.
        if (IsMade(options, plan[i]))
            text << VehicleLines(plan[i], made[i], CaseSeed(options, plan[i]) + i, wroteUp);
        else
            text << KeptLines(plan[i].WrittenOut ? BuiltinLevelText() : base, plan[i].Name);
    }
    return text.str();
}

} // namespace stellhof::tools
