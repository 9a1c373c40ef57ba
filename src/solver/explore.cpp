// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/explore.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

namespace stellhof {
namespace {

constexpr int N = BoardCells;
// Positions taken between two looks at the stop: well below a millisecond.
constexpr std::size_t StopCheckEvery = 2048;

// The bounds are tested before the shift, because column 6 would otherwise read the first cell of
// the next row and a negative index would shift by an invalid amount.
bool Free(std::uint64_t occupied, int col, int row)
{
    return col >= 0 && col < N && row >= 0 && row < N && !(occupied >> (row * N + col) & 1u);
}

// Calls visit(next, steps) for every slide of every piece: steps cells in
// one direction, with the leaving rule for pieces that may drive out.
template <typename Visit> void ForEachSlide(const Puzzle& p, State s, std::uint64_t occupied, Visit&& visit)
{
    for (std::size_t k = 0; k < p.Pieces.size(); ++k) {
        const Piece& piece = p.Pieces[k];
        const std::uint8_t pos = PositionOf(s, k);
        // A vehicle that has left gets no slides, so leaving is final and OffBoard is never used
        // as a cell number.
        if (pos == OffBoard)
            continue;
        for (int dir = -1; dir <= 1; dir += 2) {
            // The loop has no limit of its own; the board's edge or another vehicle ends it
            // through Free. Only the cell the front newly enters is tested, as the cells before it
            // passed in earlier rounds. A piece of size 2 at 1 covers 1 and 2, so its first step
            // tests 3 to the right or 0 to the left, never its own cells.
            for (int step = 1;; ++step) {
                const int head = dir < 0 ? pos - step : pos + piece.Size - 1 + step;
                const int col = piece.Horizontal ? head : piece.Line;
                const int row = piece.Horizontal ? piece.Line : head;
                if (!Free(occupied, col, row))
                    break;
                const auto next = static_cast<std::uint8_t>(pos + dir * step);
                // Tested before the ordinary visit, so a leaving piece never stops with its head
                // on this column: it goes OffBoard and the slide ends there.
                if (dir > 0 && piece.CanLeave && head == p.LeaveHead) {
                    visit(WithPosition(s, k, OffBoard), step);
                    break;
                }
                visit(WithPosition(s, k, next), step);
            }
        }
    }
}

} // namespace

std::uint64_t PieceMask(const Piece& piece, std::uint8_t position)
{
    if (position == OffBoard)
        return 0;
    // Positions and lines count from 0, cells from 1.
    const Cell first = piece.Horizontal ? Cell{position + 1, piece.Line + 1} : Cell{piece.Line + 1, position + 1};
    const Footprint f{first, piece.Size, piece.Horizontal};
    std::uint64_t mask = 0;
    for (int i = 0; i < f.Size; ++i)
        if (const Cell c = f.At(i); Grid::OnBoard(c.Col, c.Row))
            mask |= std::uint64_t{1} << ((c.Row - 1) * N + (c.Col - 1));
    return mask;
}

// Three bits a piece, piece 0 lowest: {1, 4, 0} packs to 1 + 4 * 8 = 33. A position above 7 would
// spill into the next piece's bits.
State Pack(const std::vector<std::uint8_t>& positions)
{
    State s = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        s |= State{positions[i]} << (3 * i);
    return s;
}

std::uint8_t PositionOf(State s, std::size_t piece) { return static_cast<std::uint8_t>(s >> (3 * piece) & 7u); }

// The old three bits are cleared first, since an OR alone would mix both positions. Moving piece 1
// of state 33 to 2 leaves 1, then adds 16, giving 17.
State WithPosition(State s, std::size_t piece, std::uint8_t position)
{
    return (s & ~(State{7} << (3 * piece))) | State{position} << (3 * piece);
}

std::uint64_t Occupancy(const Puzzle& p, State s)
{
    std::uint64_t occupied = 0;
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        occupied |= PieceMask(p.Pieces[k], PositionOf(s, k));
    return occupied;
}

Puzzle Puzzle::FromCase(const TCase& c)
{
    Puzzle p;
    for (int k = 1; k <= c.VehicleCount; ++k) {
        const Tvehicle& v = c.Vehicle(k);
        Piece piece;
        piece.Horizontal = IsHorizontal(v.Dir);
        piece.Line = static_cast<std::uint8_t>((piece.Horizontal ? v.Row : v.Col) - 1);
        piece.Size = v.Size;
        p.Pieces.push_back(piece);
        p.Start.push_back(static_cast<std::uint8_t>((piece.Horizontal ? v.Col : v.Row) - 1));
    }
    // Without a valid target all three goal fields stay -1: no piece can leave, and Explore finds
    // no goal position.
    if (c.Target >= 1 && c.Target <= c.VehicleCount) {
        p.Target = c.Target - 1;
        const Piece& t = p.Pieces[static_cast<std::size_t>(p.Target)];
        // The goal is reachable only along the target's own axis.
        const bool onAxis = t.Horizontal ? t.Line == c.GoalRow - 1 : t.Line == c.GoalCol - 1;
        // GoalCol and GoalRow count from 1, positions from 0. LeaveHead below takes GoalCol
        // unchanged, because that number read from 0 is already the column after the goal: goal
        // column 5 gives position 4 and head column 5.
        p.GoalPos = onAxis ? (t.Horizontal ? c.GoalCol : c.GoalRow) - 1 : -1;
        // The search lets horizontal vehicles numbered above the target
        // drive out on the goal row.
        p.LeaveHead = c.GoalCol + 1 <= BoardCells ? c.GoalCol : -1;
        for (std::size_t k = 0; k < p.Pieces.size(); ++k) {
            Piece& piece = p.Pieces[k];
            piece.CanLeave =
                p.LeaveHead >= 0 && static_cast<int>(k) > p.Target && piece.Horizontal && piece.Line == c.GoalRow - 1;
        }
    }
    return p;
}

// Works in two phases: a flood from the start numbers the states and lists their slides, then a
// search back from the goals fills Moves. If the limit cut the flood short, Moves may be too high
// or -1, since ways through undiscovered states are not counted.
Component Explore(const Puzzle& p, std::size_t limit, const std::stop_token& stop)
{
    // Each piece's cells at each of its positions, looked up for every
    // position explored instead of worked out again.
    std::vector<std::array<std::uint64_t, OffBoard + 1>> masks(p.Pieces.size());
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        for (std::uint8_t at = 0; at <= OffBoard; ++at)
            masks[k][at] = PieceMask(p.Pieces[k], at);
    const auto occupancy = [&](State s) {
        std::uint64_t occupied = 0;
        for (std::size_t k = 0; k < masks.size(); ++k)
            occupied |= masks[k][PositionOf(s, k)];
        return occupied;
    };
    Component comp;
    StateIndex index(1024);
    // The start takes index 0, and Measure relies on that when it reads Moves[0].
    const State start = Pack(p.Start);
    index.Insert(start, 0);
    comp.States.push_back(start);
    // Neighbours by one slide, state by state: those of state i stand at
    // slides[first[i]] up to slides[first[i + 1]].
    std::vector<std::int32_t> slides;
    std::vector<std::size_t> first{0};
    // States is also the queue: it grows inside the loop, so its size must be read anew each
    // round.
    for (std::size_t i = 0; i < comp.States.size(); ++i) {
        if (i % StopCheckEvery == 0 && stop.stop_requested()) {
            comp.Complete = false;
            comp.Stopped = true;
            comp.Moves.assign(comp.States.size(), -1);
            return comp;
        }
        // Copied, not referenced, because push_back below may move the vector's storage.
        const State s = comp.States[i];
        std::int32_t singleSteps = 0;
        ForEachSlide(p, s, occupancy(s), [&](State n, int steps) {
            if (steps == 1)
                ++singleSteps;
            // The value offered is the index the state would get; a known state returns its old
            // one. A state refused at the limit stays in the index but gets no entry in States or
            // slides, so no slide points past the end.
            auto [at, inserted] = index.Insert(n, static_cast<std::int32_t>(comp.States.size()));
            if (inserted) {
                if (comp.States.size() >= limit) {
                    comp.Complete = false;
                    return;
                }
                comp.States.push_back(n);
            }
            slides.push_back(at);
        });
        comp.MostSteps = std::max(comp.MostSteps, singleSteps);
        // Closed even when the limit was hit, so that first keeps one more entry than there are
        // expanded states.
        first.push_back(slides.size());
        if (!comp.Complete)
            break;
    }

    // Fewest moves to a goal: breadth-first from every goal position, along
    // the slides backwards. Slides can be undone, so a state's own slides
    // lead to its predecessors, unless a vehicle can drive out: leaving is
    // for good, and then the real predecessors are looked up.
    const std::size_t known = first.size() - 1; // states whose slides were listed
    bool oneWay = false;
    for (const Piece& piece : p.Pieces)
        oneWay = oneWay || piece.CanLeave;
    std::vector<std::size_t> fromFirst;
    std::vector<std::int32_t> from;
    if (oneWay) {
        // A counting sort by destination. Counts go one slot up, so the running sum turns them
        // into start offsets: slides to 1, 0, 1 count as {0, 1, 2} and sum to {0, 1, 3}.
        fromFirst.assign(comp.States.size() + 1, 0);
        for (std::size_t e = 0; e < slides.size(); ++e)
            ++fromFirst[static_cast<std::size_t>(slides[e]) + 1];
        for (std::size_t i = 1; i < fromFirst.size(); ++i)
            fromFirst[i] += fromFirst[i - 1];
        from.resize(slides.size());
        // A separate write cursor for each state, since fromFirst must keep its offsets for the
        // search below.
        std::vector<std::size_t> fill(fromFirst.begin(), fromFirst.end() - 1);
        for (std::size_t i = 0; i < known; ++i)
            for (std::size_t e = first[i]; e < first[i + 1]; ++e)
                from[fill[static_cast<std::size_t>(slides[e])]++] = static_cast<std::int32_t>(i);
    }

    // Here -1 also marks a state not yet visited by the backward search.
    comp.Moves.assign(comp.States.size(), -1);
    std::deque<std::int32_t> queue;
    if (p.Target >= 0 && p.GoalPos >= 0) {
        // All goals enter the queue at 0 together, so each state gets the distance to its nearest
        // goal.
        for (std::size_t i = 0; i < known; ++i) {
            if (PositionOf(comp.States[i], static_cast<std::size_t>(p.Target)) == p.GoalPos) {
                comp.Moves[i] = 0;
                queue.push_back(static_cast<std::int32_t>(i));
            }
        }
    }
    while (!queue.empty()) {
        const auto ui = static_cast<std::size_t>(queue.front());
        queue.pop_front();
        // States discovered but not expanded have no range in first, and reading one would run
        // past its end. The reversed lists cover every state.
        const bool listed = oneWay || ui < known;
        const std::size_t begin = !listed ? 0 : oneWay ? fromFirst[ui] : first[ui];
        const std::size_t end = !listed ? 0 : oneWay ? fromFirst[ui + 1] : first[ui + 1];
        for (std::size_t e = begin; e < end; ++e) {
            const auto j = static_cast<std::size_t>(oneWay ? from[e] : slides[e]);
            // The first visit is the shortest, since a slide costs one move however many cells it
            // covers.
            if (comp.Moves[j] < 0) {
                comp.Moves[j] = comp.Moves[ui] + 1;
                queue.push_back(static_cast<std::int32_t>(j));
            }
        }
    }
    return comp;
}

CaseStats Measure(const TCase& c, std::size_t limit)
{
    const Puzzle p = Puzzle::FromCase(c);
    const Component comp = Explore(p, limit);
    CaseStats stats;
    stats.Moves = comp.Moves.empty() ? -1 : comp.Moves[0];
    stats.Reachable = comp.States.size();
    stats.Complete = comp.Complete;
    stats.MostSteps = comp.MostSteps;
    return stats;
}

std::optional<int> FewestMoves(const TCase& c, std::size_t limit)
{
    const CaseStats stats = Measure(c, limit);
    // A number found in a partial search is withheld too, because a shorter way may lie beyond the
    // limit. NoSolution therefore means the whole component was searched.
    if (!stats.Complete)
        return std::nullopt;
    return stats.Moves >= 0 ? stats.Moves : NoSolution;
}

std::vector<std::uint64_t> LayoutKey(const Puzzle& p, State s, bool mirrored)
{
    std::vector<std::uint64_t> key;
    for (std::size_t k = 0; k < p.Pieces.size(); ++k) {
        std::uint64_t mask = PieceMask(p.Pieces[k], PositionOf(s, k));
        // Each row's six bits move to the opposite row: bits 13 and 14 in row 2 become 19 and 20
        // in row 3.
        if (mirrored) { // top and bottom exchanged
            std::uint64_t flipped = 0;
            for (int row = 0; row < N; ++row)
                flipped |= (mask >> (row * N) & 0x3Fu) << ((N - 1 - row) * N);
            mask = flipped;
        }
        // The lowest bit marks the target, so equal cells still differ when another vehicle covers
        // them. A vehicle that has left adds a 0 entry.
        key.push_back(mask << 1 | (static_cast<int>(k) == p.Target ? 1u : 0u));
    }
    // Sorting removes the vehicle numbering, so cases that number the same layout differently get
    // equal keys.
    std::sort(key.begin(), key.end());
    return key;
}

} // namespace stellhof
