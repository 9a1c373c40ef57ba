// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/generator.h"

#include "levels/bounded_random.h"
#include "levels/builtin.h"
#include "levels/climb.h"
#include "levels/parser.h"
#include "levels/puzzle_rules.h"
#include "levels/selection.h"
#include "levels/set_search.h"
#include "model/grid.h"
#include "solver/explore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace stellhof {
namespace {

// New puzzles: the target on the third row, leaving on the right.
constexpr std::uint8_t TargetRow = 2; // 0-based
constexpr std::uint8_t GoalPosition = BoardCells - 2;

// How a group's puzzles are drawn and climbed. A number draws the moves it
// waits for from WantedLow to WantedHigh, the lower part of the band (its
// upper part took the built-in puzzles minutes of climbing each); the
// puzzle starts at a position of the set that got there drawn from those
// about that far from the goal or farther, so the whole band comes up.
struct GroupPlan {
    int FewestVehicles;
    int MostVehicles;
    int TruckPercent;
    int WantedLow;
    int WantedHigh;
    int RestartAfter; // climbing rounds without a gain before a climb gives up
    // Rounds a climb that got there goes on among sets that stay there:
    // climbs of different numbers that end on one set part again.
    int Wander;
    // Places tried for a vehicle more or elsewhere on a made puzzle (see
    // Furnish); 0 where the climbs' summits part enough.
    int Furnish;
};
constexpr std::array<GroupPlan, PuzzleGroups.size()> Plans{{
    {5, 8, 40, 4, 13, 30, 10, 0},
    {7, 11, 35, 8, 18, 40, 15, 0},
    {8, 12, 30, 14, 24, 60, 20, 0},
    {9, 13, 40, 24, 28, 150, 30, 0},
    {10, 13, 28, 40, 42, 400, 40, 40},
}};
static_assert(std::all_of(Plans.begin(), Plans.end(), [](const GroupPlan& plan) { return plan.MostVehicles <= 13; }),
              "a position in 39 bits");

// Colours for the vehicles beside the red target: all told apart by their
// German words.
constexpr std::array<std::string_view, MadeColours.size() + 1> Palette = [] {
    std::array<std::string_view, MadeColours.size() + 1> all{};
    std::copy(MadeColours.begin(), MadeColours.end(), all.begin());
    all.back() = "brown";
    return all;
}();
static_assert(Palette.size() >= MaxVehicles - 1, "a colour of its own for every vehicle");
// The pairs of colours (as the game shows them, "brown" as an unknown
// name's) less than 20 apart by CIEDE2000, which two vehicles that touch
// may not have. Worked out once from their sRGB values under D65; the
// nearest pair left out is "ltyellow" and "tan", 20.7 apart. A table, so
// that no floating point of any machine decides a puzzle's text.
constexpr std::pair<std::string_view, std::string_view> NearColours[] = {
    {"lime", "ltgreen"},    {"orange", "tan"},  {"purple", "blue"}, {"purple", "dkblue"},  {"ltpurple", "gray"},
    {"yellow", "ltyellow"}, {"blue", "dkblue"}, {"ltblue", "aqua"}, {"ltblue", "ltgreen"}, {"gray", "white"},
    {"gray", "tan"},        {"green", "olive"}, {"white", "tan"},
};

bool Near(std::string_view a, std::string_view b)
{
    return std::any_of(std::begin(NearColours), std::end(NearColours), [&](const auto& pair) {
        return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
}

// SplitMix64's finaliser: every number its own, well-mixed seed.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// What ends a climb early: a stop asked from outside, or an earlier climb
// of the same number that got there (the first in order wins).
struct Halt {
    const std::stop_token* Stop;
    const std::atomic<std::uint64_t>* Won;
    std::uint64_t Climb;
    bool operator()() const { return Stop->stop_requested() || Won->load(std::memory_order_relaxed) < Climb; }
};

// The built-in puzzles' layouts, which no new puzzle repeats.
const std::set<std::vector<std::uint64_t>>& BuiltinLayouts()
{
    static const std::set<std::vector<std::uint64_t>> layouts = [] {
        std::set<std::vector<std::uint64_t>> all;
        for (const TCase& c : ParseLevelText(BuiltinLevelText()).Items) {
            const Puzzle p = Puzzle::FromCase(c);
            all.insert(LayoutKey(p, Pack(p.Start), false));
        }
        return all;
    }();
    return layouts;
}

// Each vehicle's colour for a set at a position: the target red, the
// others in reading order (row, then column), each a colour of its own
// that is not near the colour of a vehicle it touches. The palette is
// shuffled by the seed and searched in that order, so the colouring is the
// seed's first that fits. Empty where none fits.
std::vector<std::string_view> Colouring(const Puzzle& p, State start, const std::vector<std::size_t>& order,
                                        std::uint64_t seed)
{
    constexpr int N = BoardCells;
    const std::size_t n = p.Pieces.size();
    std::vector<std::uint64_t> cells(n);
    for (std::size_t k = 0; k < n; ++k)
        cells[k] = PieceMask(p.Pieces[k], PositionOf(start, k));
    // Cells beside a mask: left and right within its row, above and below.
    std::uint64_t leftColumn = 0;
    for (int row = 0; row < N; ++row)
        leftColumn |= std::uint64_t{1} << (row * N);
    const std::uint64_t rightColumn = leftColumn << (N - 1);
    const std::uint64_t board = (std::uint64_t{1} << (N * N)) - 1;
    const auto beside = [&](std::uint64_t m) {
        return ((m & ~rightColumn) << 1 | (m & ~leftColumn) >> 1 | m << N | m >> N) & board;
    };
    std::vector<std::string_view> shuffled(Palette.begin(), Palette.end());
    std::mt19937_64 random(seed);
    for (std::size_t i = shuffled.size(); i > 1; --i)
        std::swap(shuffled[i - 1], shuffled[DrawBetween(random, 0, i - 1)]);

    std::vector<std::string_view> colour(n);
    colour[0] = "red";
    std::vector<bool> used(shuffled.size());
    // Depth-first in reading order; the first fit is taken.
    const auto fill = [&](const auto& self, std::size_t i) -> bool {
        if (i == order.size())
            return true;
        const std::size_t k = order[i];
        for (std::size_t c = 0; c < shuffled.size(); ++c) {
            if (used[c])
                continue;
            bool fits = true;
            for (std::size_t j = 1; j < n && fits; ++j)
                if (!colour[j].empty() && j != k && (beside(cells[k]) & cells[j]) != 0 && Near(colour[j], shuffled[c]))
                    fits = false;
            if (!fits)
                continue;
            used[c] = true;
            colour[k] = shuffled[c];
            if (self(self, i + 1))
                return true;
            used[c] = false;
            colour[k] = {};
        }
        return false;
    };
    if (!fill(fill, 0))
        return {};
    return colour;
}

// The other vehicles in reading order: row, then column of the first cell.
std::vector<std::size_t> ReadingOrder(const Puzzle& p, State start)
{
    std::vector<std::size_t> order;
    for (std::size_t k = 1; k < p.Pieces.size(); ++k)
        order.push_back(k);
    const auto place = [&](std::size_t k) {
        const Piece& piece = p.Pieces[k];
        const int pos = PositionOf(start, k);
        return piece.Horizontal ? std::pair{int{piece.Line}, pos} : std::pair{pos, int{piece.Line}};
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    return order;
}

// The level text of one case: the target first, the other vehicles in
// reading order, each in its colour.
std::string LevelTextOf(const std::string& name, const Puzzle& p, State start, const std::vector<std::size_t>& order,
                        const std::vector<std::string_view>& colour)
{
    std::string text =
        "Case," + name + '\n' + VehicleLineText(PositionOf(start, 0) + 1, TargetRow + 1, "r", 2, "red", "r");
    text += '\n';
    for (const std::size_t k : order) {
        const Piece& piece = p.Pieces[k];
        const int pos = PositionOf(start, k) + 1;
        const int line = piece.Line + 1;
        text += VehicleLineText(piece.Horizontal ? pos : line, piece.Horizontal ? line : pos,
                                piece.Horizontal ? "r" : "d", piece.Size, colour[k]);
        text += '\n';
    }
    return text;
}

// What a climb that got there hands out.
struct Found {
    Puzzle Set;
    State Start = 0;
    std::vector<std::uint64_t> Layout;
    std::vector<std::size_t> Order;
    std::vector<std::string_view> Colour;
};

// The shared state of one number's climbs.
struct Race {
    std::stop_token Stop;
    std::atomic<std::uint64_t> Next{0};
    std::atomic<std::uint64_t> Won{std::numeric_limits<std::uint64_t>::max()};
    std::atomic<int> Layouts{0};
    std::atomic<int> BestMoves{0};
    std::mutex Lock; // guards Result and the calls of Accept
    std::optional<Found> Result;
    const MakeOptions* Options = nullptr;
};

// One climb of a number, from a set drawn from the climb's own seed.
class Climber {
public:
    Climber(int group, std::uint64_t number, int wanted, Race& race)
        : Group_(group), Number_(number), Band_(PuzzleGroups[static_cast<std::size_t>(group)]),
          Plan_(Plans[static_cast<std::size_t>(group)]), Wanted_(wanted), Race_(race)
    {
    }

    // The climb numbered climb: what it found, or nothing where it gave up
    // or was halted.
    std::optional<Found> Climb(std::uint64_t climb);

private:
    Piece RandomPiece();
    Puzzle RandomSet();
    int Score(const Puzzle& p, const Halt& halt);
    void Mutate(Puzzle& current, int& currentScore, int floor, const Halt& halt, int& stale);
    // The fewest moves of a start: two short of the wanted, within the band,
    // so that a set has more starts to draw from.
    int Floor() const { return std::max(Band_.Fewest, Wanted_ - 2); }
    std::optional<Found> Pick(const Puzzle& set, std::uint64_t climb, const Halt& halt);
    void Furnish(Puzzle& p, std::mt19937_64& random, const Halt& halt);
    void Counted(int moves);

    int Group_;
    std::uint64_t Number_;
    PuzzleGroup Band_;
    GroupPlan Plan_;
    int Wanted_;
    Race& Race_;
    std::mt19937_64 Random_;
    SetSearch Search_;
    // The scores of the sets this climb has searched: a climb at a summit
    // draws the same neighbours again and again.
    std::map<std::array<std::uint64_t, 2>, int> Scores_;
};

int Climber::Score(const Puzzle& p, const Halt& halt)
{
    std::array<std::uint8_t, MaxVehicles> codes{};
    const std::size_t n = std::min(p.Pieces.size(), codes.size());
    for (std::size_t k = 0; k < n; ++k) {
        const Piece& piece = p.Pieces[k];
        codes[k] = static_cast<std::uint8_t>((piece.Horizontal ? 0x80 : 0) | piece.Size << 4 | piece.Line);
    }
    std::sort(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(n));
    std::array<std::uint64_t, 2> key{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        key[i / 8] |= std::uint64_t{codes[i]} << (8 * (i % 8));
    if (const auto known = Scores_.find(key); known != Scores_.end())
        return known->second;
    const int score = Search_.Score(p, Band_.Most, halt);
    if (!halt())
        Scores_.emplace(key, score);
    return score;
}

Piece Climber::RandomPiece()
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

Puzzle Climber::RandomSet()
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

void Climber::Counted(int moves)
{
    Race_.Layouts.fetch_add(1, std::memory_order_relaxed);
    int best = Race_.BestMoves.load(std::memory_order_relaxed);
    while (moves > best && !Race_.BestMoves.compare_exchange_weak(best, moves, std::memory_order_relaxed)) {
    }
}

std::optional<Found> Climber::Climb(std::uint64_t climb)
{
    Random_.seed(Mix(Mix(static_cast<std::uint64_t>(Group_ + 1) << 40 ^ Number_) ^ climb));
    Scores_.clear();
    const Halt halt{&Race_.Stop, &Race_.Won, climb};
    Puzzle current = RandomSet();
    int currentScore = Score(current, halt);
    for (int stale = 0; !halt(); ++stale) {
        Counted(currentScore);
        if (currentScore >= Wanted_)
            break;
        if (stale >= Plan_.RestartAfter)
            return std::nullopt;
        Mutate(current, currentScore, 0, halt, stale);
    }
    for (int round = 0; round < Plan_.Wander && !halt(); ++round) {
        int ignored = 0;
        Mutate(current, currentScore, Floor(), halt, ignored);
        Counted(currentScore);
    }
    return halt() ? std::nullopt : Pick(current, climb, halt);
}

// One round of the climb: a vehicle replaced, the set taken where it
// scores at least as high as before (sideways steps let the climb cross
// plateaus), or with a floor above 0 at least floor; stale starts anew at
// a gain.
void Climber::Mutate(Puzzle& current, int& currentScore, int floor, const Halt& halt, int& stale)
{
    const auto replaced = [&](Puzzle& candidate) {
        const auto k = static_cast<std::size_t>(DrawInt(Random_, 1, static_cast<int>(candidate.Pieces.size()) - 1));
        candidate.Pieces[k] = RandomPiece();
        return true;
    };
    const auto scored = [&](const Puzzle& candidate) { return Score(candidate, halt); };
    if (ClimbRound(current, currentScore, floor == 0 ? currentScore : floor, replaced, scored) == ClimbStep::Gained)
        stale = -1;
}

// A start for the set that got there: drawn from its positions at least
// Floor() moves from the goal, and furnished; one that repeats a built-in
// puzzle, has no colouring or is refused is passed over for the next draw.
std::optional<Found> Climber::Pick(const Puzzle& set, std::uint64_t climb, const Halt& halt)
{
    std::vector<State> positions;
    Search_.Score(set, Band_.Most, halt, &positions, Floor());
    // One start per layout: a set with two equal vehicles reaches every
    // layout in more than one position.
    std::vector<std::pair<std::vector<std::uint64_t>, State>> starts;
    for (const State s : positions)
        starts.emplace_back(LayoutKey(set, s, false), s);
    std::sort(starts.begin(), starts.end());
    starts.erase(
        std::unique(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        starts.end());
    std::mt19937_64 random(Mix(Number_ ^ 0x5EED0000u ^ Mix(climb)));
    const std::uint64_t colourSeed = Mix(Number_ ^ 0xC0105u);
    for (std::size_t left = starts.size(); left > 0 && !halt(); --left) {
        std::swap(starts[left - 1], starts[DrawBetween(random, 0, left - 1)]);
        Found found;
        found.Set = set;
        for (std::size_t k = 0; k < set.Pieces.size(); ++k)
            found.Set.Start[k] = PositionOf(starts[left - 1].second, k);
        Furnish(found.Set, random, halt);
        found.Start = Pack(found.Set.Start);
        found.Layout = LayoutKey(found.Set, found.Start, false);
        if (BuiltinLayouts().count(found.Layout) != 0)
            continue;
        found.Order = ReadingOrder(found.Set, found.Start);
        found.Colour = Colouring(found.Set, found.Start, found.Order, colourSeed);
        if (found.Colour.empty())
            continue;
        if (Race_.Options->Accept) {
            const std::lock_guard lock(Race_.Lock);
            if (!Race_.Options->Accept(found.Layout))
                continue;
        }
        return found;
    }
    return std::nullopt;
}

// The puzzle itself, or one vehicle fewer or one more (where a free place
// takes it) that keeps the rules and its moves from Floor() up: one drawn.
// The summits that climbs of different numbers end on are few and have
// few starts each; each such change makes another puzzle of them.
void Climber::Furnish(Puzzle& p, std::mt19937_64& random, const Halt& halt)
{
    if (Plan_.Furnish == 0)
        return;
    const auto keeps = [&](const Puzzle& q) {
        const Component comp = Explore(q, ComponentLimit, Race_.Stop);
        return comp.Complete && comp.MostSteps <= MostOpenSteps && comp.Moves.front() >= Floor() &&
               comp.Moves.front() <= Band_.Most;
    };
    std::vector<Puzzle> changed{p};
    for (std::size_t k = 1; k < p.Pieces.size() && !halt(); ++k) {
        Puzzle fewer = p;
        fewer.Pieces.erase(fewer.Pieces.begin() + static_cast<std::ptrdiff_t>(k));
        fewer.Start.erase(fewer.Start.begin() + static_cast<std::ptrdiff_t>(k));
        if (keeps(fewer))
            changed.push_back(std::move(fewer));
    }
    // A vehicle more, or one in another place (a vehicle replaced).
    for (int attempt = 0; attempt < 2 * Plan_.Furnish && !halt(); ++attempt) {
        Puzzle other = p;
        if (attempt % 2 == 1) {
            const auto k = static_cast<std::ptrdiff_t>(DrawBetween(random, 1, p.Pieces.size() - 1));
            other.Pieces.erase(other.Pieces.begin() + k);
            other.Start.erase(other.Start.begin() + k);
        } else if (p.Pieces.size() >= MaxVehicles - 1) {
            continue;
        }
        Piece piece;
        piece.Horizontal = DrawInt(random, 0, 1) == 0;
        piece.Size = DrawInt(random, 0, 99) < Plan_.TruckPercent ? 3 : 2;
        piece.Line = static_cast<std::uint8_t>(DrawInt(random, 0, BoardCells - 1));
        const auto at = static_cast<std::uint8_t>(DrawInt(random, 0, BoardCells - piece.Size));
        if ((piece.Horizontal && piece.Line == TargetRow) ||
            (PieceMask(piece, at) & Occupancy(other, Pack(other.Start))) != 0)
            continue;
        other.Pieces.push_back(piece);
        other.Start.push_back(at);
        if (keeps(other))
            changed.push_back(std::move(other));
    }
    if (!halt())
        p = changed[DrawBetween(random, 0, changed.size() - 1)];
}

// A worker: takes the next climb while no earlier one has got there.
void Work(int group, std::uint64_t number, int wanted, Race& race)
{
    Climber climber(group, number, wanted, race);
    const std::uint64_t most = race.Options->MostClimbs;
    while (!race.Stop.stop_requested()) {
        const std::uint64_t climb = race.Next.fetch_add(1);
        if (climb > race.Won.load() || (most != 0 && climb >= most))
            return;
        std::optional<Found> found = climber.Climb(climb);
        if (!found)
            continue;
        const std::lock_guard lock(race.Lock);
        if (climb < race.Won.load()) {
            race.Won.store(climb);
            race.Result = std::move(found);
        }
    }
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

int DefaultThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned{MostThreads}));
}

std::optional<MadePuzzle> MakePuzzle(int group, std::uint64_t number, std::stop_token stop,
                                     const std::function<void(const GeneratorProgress&)>& progress,
                                     const MakeOptions& options)
{
    if (stop.stop_requested())
        return std::nullopt;
    const GroupPlan& plan = Plans[static_cast<std::size_t>(group)];
    std::mt19937_64 random(Mix(static_cast<std::uint64_t>(group + 1) << 40 ^ number));
    const int wanted = DrawInt(random, plan.WantedLow, plan.WantedHigh);
    BuiltinLayouts(); // made once, before the threads ask for it

    // The workers stop at the caller's stop or at the end of the race.
    std::stop_source halt;
    const std::stop_callback forward(stop, [&] { halt.request_stop(); });
    Race race;
    race.Stop = halt.get_token();
    race.Options = &options;
    std::atomic<int> running = options.Threads > 0 ? std::min(options.Threads, MostThreads) : DefaultThreads();
    std::mutex wake;
    std::condition_variable_any ended;
    {
        std::vector<std::jthread> workers;
        const int threads = running.load();
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                Work(group, number, wanted, race);
                const std::lock_guard lock(wake);
                --running;
                ended.notify_all();
            });
        // Progress goes from here, on the caller's thread.
        int shown = -1;
        std::unique_lock lock(wake);
        while (running > 0) {
            ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return running == 0; });
            if (running == 0)
                break;
            const int layouts = race.Layouts.load(std::memory_order_relaxed);
            if (progress && layouts != shown && !stop.stop_requested()) {
                shown = layouts;
                lock.unlock();
                progress(GeneratorProgress{layouts, race.BestMoves.load(std::memory_order_relaxed)});
                lock.lock();
            }
        }
    }
    if (stop.stop_requested() || !race.Result)
        return std::nullopt;

    const Found& found = *race.Result;
    const Component comp = Explore(found.Set, ComponentLimit, stop);
    if (comp.Stopped)
        return std::nullopt;
    MadePuzzle made;
    made.LevelText = LevelTextOf(NewPuzzleName(group, number), found.Set, found.Start, found.Order, found.Colour);
    made.Moves = comp.Moves.front();
    made.Reachable = comp.States.size();
    made.MostSteps = comp.MostSteps;
    made.Layout = found.Layout;
    return made;
}

} // namespace stellhof
