// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/generator.h"

#include "levels/bounded_random.h"
#include "levels/selection.h"
#include "model/grid.h"
#include "solver/explore.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace stellhof {
namespace {

// The rules every puzzle of the game keeps (docs/levels.md).
constexpr std::size_t ComponentLimit = 100'000; // fewer reachable positions than this
constexpr int MostOpenSteps = 14;               // single steps open in any of them
// New puzzles: the target on the third row, leaving on the right.
constexpr std::uint8_t TargetRow = 2; // 0-based
constexpr std::uint8_t GoalPosition = BoardCells - 2;
// Positions a vehicle set's search looks at before it is given up: a
// sparse set's few huge components say little and cost much.
constexpr std::size_t WorkPerSet = 300'000;

// How a group's puzzles are drawn and climbed. A number draws the moves it
// waits for from WantedLow to WantedHigh, the lower part of the band (its
// upper part took the built-in puzzles minutes of climbing each); the
// puzzle is the farthest position of the component that got there, so
// the whole band comes up.
struct GroupPlan {
    int FewestVehicles;
    int MostVehicles;
    int TruckPercent;
    int WantedLow;
    int WantedHigh;
    int RestartAfter; // climbing rounds without a gain before a fresh set
};
constexpr std::array<GroupPlan, PuzzleGroups.size()> Plans{{
    {5, 8, 40, 4, 13, 30},
    {7, 11, 35, 8, 18, 40},
    {8, 12, 30, 14, 24, 60},
    {9, 13, 40, 24, 28, 150},
    {10, 13, 28, 40, 41, 400},
}};

// Colours for the vehicles beside the red target: all told apart by their
// German words ("ltbrown" is "hellbraun" like "tan", so it is left out).
constexpr const char* Palette[] = {"lime",    "orange", "purple", "ltpurple", "yellow", "ltyellow", "blue",
                                   "dkblue",  "ltblue", "aqua",   "pink",     "gray",   "dkgray",   "green",
                                   "ltgreen", "olive",  "white",  "tan",      "brown"};
static_assert(std::size(Palette) >= MaxVehicles - 1, "a colour of its own for every vehicle");

// SplitMix64's finaliser: every number its own, well-mixed seed.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// The best puzzle of a vehicle set: the most moves a position of a valid
// component needs, at most the band's top, and that position.
struct SetScore {
    int Moves = -1;
    State Start = 0;
};

class Generator {
public:
    Generator(int group, std::uint64_t number, std::stop_token stop)
        : Band_(PuzzleGroups[static_cast<std::size_t>(group)]), Plan_(Plans[static_cast<std::size_t>(group)]),
          Random_(Mix(static_cast<std::uint64_t>(group + 1) << 40 ^ number)), Stop_(std::move(stop))
    {
    }

    std::optional<std::pair<Puzzle, SetScore>> Run(const std::function<void(const GeneratorProgress&)>& progress);

private:
    Piece RandomPiece();
    Puzzle RandomSet();
    void Replace(Puzzle& p);
    SetScore Score(const Puzzle& p);
    void ScoreFrom(const Puzzle& p, State goal, SetScore& best);
    template <typename Visit>
    void ForEachGoal(const Puzzle& p, std::size_t k, State s, std::uint64_t occupied, Visit&& visit);

    PuzzleGroup Band_;
    GroupPlan Plan_;
    std::mt19937_64 Random_;
    std::stop_token Stop_;
    StateIndex Seen_{1 << 16};
    std::size_t Work_ = 0;
};

Piece Generator::RandomPiece()
{
    while (true) {
        Piece piece;
        piece.Horizontal = DrawInt(Random_, 0, 1) == 0;
        piece.Size = DrawInt(Random_, 0, 99) < Plan_.TruckPercent ? 3 : 2;
        piece.Line = static_cast<std::uint8_t>(DrawInt(Random_, 0, BoardCells - 1));
        // The target's row is the target's alone.
        if (!(piece.Horizontal && piece.Line == TargetRow))
            return piece;
    }
}

Puzzle Generator::RandomSet()
{
    Puzzle p;
    p.Target = 0;
    p.GoalPos = GoalPosition;
    p.Pieces.push_back(Piece{true, TargetRow, 2, false});
    const int vehicles = DrawInt(Random_, Plan_.FewestVehicles, Plan_.MostVehicles);
    while (static_cast<int>(p.Pieces.size()) < vehicles)
        p.Pieces.push_back(RandomPiece());
    p.Start.assign(p.Pieces.size(), 0);
    return p;
}

void Generator::Replace(Puzzle& p)
{
    const auto k = static_cast<std::size_t>(DrawInt(Random_, 1, static_cast<int>(p.Pieces.size()) - 1));
    p.Pieces[k] = RandomPiece();
}

// Calls visit for every solved position of the set: the target at its
// goal, every other vehicle anywhere on its line where it fits.
template <typename Visit>
void Generator::ForEachGoal(const Puzzle& p, std::size_t k, State s, std::uint64_t occupied, Visit&& visit)
{
    if (Stop_.stop_requested() || Work_ > WorkPerSet)
        return;
    if (k == p.Pieces.size()) {
        visit(s);
        return;
    }
    const Piece& piece = p.Pieces[k];
    for (int at = 0; at + piece.Size <= BoardCells; ++at) {
        const std::uint64_t mask = PieceMask(piece, static_cast<std::uint8_t>(at));
        if ((mask & occupied) == 0)
            ForEachGoal(p, k + 1, WithPosition(s, k, static_cast<std::uint8_t>(at)), occupied | mask, visit);
    }
}

void Generator::ScoreFrom(const Puzzle& p, State goal, SetScore& best)
{
    if (Seen_.Find(goal) >= 0)
        return; // its component was searched from another solved position
    Puzzle from = p;
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        from.Start[k] = PositionOf(goal, k);
    const Component comp = Explore(from, ComponentLimit);
    for (const State s : comp.States)
        Seen_.Insert(s, 0);
    Work_ += comp.States.size();
    if (!comp.Complete || comp.MostSteps > MostOpenSteps)
        return;
    for (std::size_t i = 0; i < comp.States.size(); ++i) {
        const int moves = comp.Moves[i];
        if (moves > best.Moves && moves <= Band_.Most) {
            best.Moves = moves;
            best.Start = comp.States[i];
        }
    }
}

SetScore Generator::Score(const Puzzle& p)
{
    Seen_ = StateIndex(1 << 16);
    Work_ = 0;
    SetScore best;
    const Piece& target = p.Pieces[0];
    const State s = WithPosition(0, 0, GoalPosition);
    ForEachGoal(p, 1, s, PieceMask(target, GoalPosition), [&](State goal) { ScoreFrom(p, goal, best); });
    return best;
}

std::optional<std::pair<Puzzle, SetScore>> Generator::Run(const std::function<void(const GeneratorProgress&)>& progress)
{
    const int wanted = DrawInt(Random_, Plan_.WantedLow, Plan_.WantedHigh);
    GeneratorProgress report;
    Puzzle current = RandomSet();
    SetScore currentScore = Score(current);
    int stale = 0;
    while (!Stop_.stop_requested()) {
        ++report.Layouts;
        report.BestMoves = std::max(report.BestMoves, currentScore.Moves);
        if (progress)
            progress(report);
        if (currentScore.Moves >= wanted)
            return std::pair{current, currentScore};
        if (++stale > Plan_.RestartAfter) {
            current = RandomSet();
            currentScore = Score(current);
            stale = 0;
            continue;
        }
        Puzzle candidate = current;
        Replace(candidate);
        const SetScore score = Score(candidate);
        if (Stop_.stop_requested())
            break;
        // Sideways steps are taken too: they let the climb cross plateaus.
        if (score.Moves >= currentScore.Moves) {
            if (score.Moves > currentScore.Moves)
                stale = 0;
            current = std::move(candidate);
            currentScore = score;
        }
    }
    return std::nullopt;
}

// The level text of one case: the target first, the other vehicles in
// reading order (row, then column), each in a colour of its own.
std::string LevelTextOf(const std::string& name, const Puzzle& p, State start, std::uint64_t colourSeed)
{
    struct Line {
        int Row, Col;
        bool Horizontal;
        int Size;
    };
    std::vector<Line> others;
    for (std::size_t k = 1; k < p.Pieces.size(); ++k) {
        const Piece& piece = p.Pieces[k];
        const int pos = PositionOf(start, k) + 1;
        const int line = piece.Line + 1;
        others.push_back({piece.Horizontal ? line : pos, piece.Horizontal ? pos : line, piece.Horizontal, piece.Size});
    }
    std::sort(others.begin(), others.end(),
              [](const Line& a, const Line& b) { return std::tie(a.Row, a.Col) < std::tie(b.Row, b.Col); });
    std::vector<const char*> colours(std::begin(Palette), std::end(Palette));
    std::mt19937_64 random(colourSeed);
    for (std::size_t i = colours.size(); i > 1; --i)
        std::swap(colours[i - 1], colours[DrawBetween(random, 0, i - 1)]);

    std::ostringstream text;
    text << "Case," << name << '\n' << PositionOf(start, 0) + 1 << ',' << TargetRow + 1 << ",r,2,red,r\n";
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Line& l = others[i];
        text << l.Col << ',' << l.Row << ',' << (l.Horizontal ? 'r' : 'd') << ',' << l.Size << ',' << colours[i]
             << '\n';
    }
    return text.str();
}

} // namespace

int PuzzleGroupByName(std::string_view name)
{
    for (std::size_t g = 0; g < PuzzleGroups.size(); ++g)
        if (SameGroup(PuzzleGroups[g].Name, name))
            return static_cast<int>(g);
    return -1;
}

std::string NewPuzzleName(int group, std::uint64_t number)
{
    return std::string(PuzzleGroups[static_cast<std::size_t>(group)].Name) + "-Nr." + std::to_string(number);
}

std::optional<MadePuzzle> MakePuzzle(int group, std::uint64_t number, std::stop_token stop,
                                     const std::function<void(const GeneratorProgress&)>& progress)
{
    Generator generator(group, number, std::move(stop));
    const auto found = generator.Run(progress);
    if (!found)
        return std::nullopt;
    Puzzle p = found->first;
    const State start = found->second.Start;
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        p.Start[k] = PositionOf(start, k);
    const Component comp = Explore(p, ComponentLimit);
    MadePuzzle made;
    made.LevelText = LevelTextOf(NewPuzzleName(group, number), p, start, Mix(number ^ 0xC0105u));
    made.Moves = comp.Moves.front();
    made.Reachable = comp.States.size();
    made.MostSteps = comp.MostSteps;
    made.Layout = LayoutKey(p, start, false);
    return made;
}

} // namespace stellhof
