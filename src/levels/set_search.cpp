// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/set_search.h"

#include "levels/puzzle_rules.h"
#include "model/grid.h"

#include <algorithm>

namespace stellhof {
namespace {

// A vehicle's position in a packed position, as PositionOf and
// WithPosition, here where the search can inline them.
constexpr int At(State s, std::size_t k) { return static_cast<int>(s >> (3 * k) & 7u); }
// Clears the three bits of vehicle k and writes at there; at must lie in 0 to 7 or it spills into
// the next vehicle. With s = 0b010011, k = 1 and at = 5 the result is 0b101011.
constexpr State Moved(State s, std::size_t k, int at)
{
    return (s & ~(State{7} << (3 * k))) | static_cast<State>(at) << (3 * k);
}

} // namespace

// The main loop compares with MostWork only after a whole position is expanded, so the list can
// pass it by one position's moves; the 64 leaves room for them.
static_assert(SetSearch::MostWork + 64 < VisitTable::ValueMask, "every index of a set's search fits its slot");

// Each step hangs a component on its grandparent, which shortens later walks: in the chain 3, 2,
// 1, 0, Find(3) makes 1 the parent of 3 and returns 0. Size_ and Dead_ are kept up only at the
// root returned here.
std::int32_t SetSearch::Find(std::int32_t c)
{
    while (Parent_[static_cast<std::size_t>(c)] != c) {
        auto& up = Parent_[static_cast<std::size_t>(c)];
        up = Parent_[static_cast<std::size_t>(up)];
        c = up;
    }
    return c;
}

std::int32_t SetSearch::Join(std::int32_t a, std::int32_t b)
{
    a = Find(a);
    b = Find(b);
    if (a == b)
        return a;
    // The smaller tree goes under the larger, which keeps the chains short. Either root may
    // survive, so callers must go on with the returned one.
    if (Size_[static_cast<std::size_t>(a)] < Size_[static_cast<std::size_t>(b)])
        std::swap(a, b);
    Parent_[static_cast<std::size_t>(b)] = a;
    Size_[static_cast<std::size_t>(a)] += Size_[static_cast<std::size_t>(b)];
    // One dead side makes the union dead, and so does the new size: 60,000 and 40,000 positions
    // reach ComponentLimit together though neither did alone.
    Dead_[static_cast<std::size_t>(a)] =
        static_cast<char>(Dead_[static_cast<std::size_t>(a)] | Dead_[static_cast<std::size_t>(b)] |
                          (Size_[static_cast<std::size_t>(a)] >= ComponentLimit));
    return a;
}

// Every solved position of the set: the target at its goal, every other
// vehicle anywhere on its line where it fits.
void SetSearch::AddGoals(const Puzzle& p, std::size_t k, State s, std::uint64_t occupied)
{
    // Once the limit is hit, the calls still open in the recursion return here without adding
    // more.
    if (Over_)
        return;
    if (k == p.Pieces.size()) {
        if (States_.size() >= MostWork) {
            Over_ = true;
            return;
        }
        // Each goal position starts as a component of its own; the search joins them where moves
        // connect them. No position comes up twice, as every branch of the recursion sets a
        // different place.
        const auto c = static_cast<std::int32_t>(Parent_.size());
        Seen_.Insert(s, static_cast<std::int32_t>(States_.size()));
        States_.push_back(s);
        Moves_.push_back(0);
        Of_.push_back(c);
        Parent_.push_back(c);
        Size_.push_back(1);
        Dead_.push_back(0);
        return;
    }
    const Piece& piece = p.Pieces[k];
    for (int at = 0; at + piece.Size <= BoardCells; ++at) {
        const std::uint64_t mask = Masks_[k][static_cast<std::size_t>(at)];
        if ((mask & occupied) == 0)
            AddGoals(p, k + 1, Moved(s, k, at), occupied | mask);
    }
}

// Searches breadth first from all solved positions at once. Slides can be undone, so Moves_ holds
// the fewest moves from a position to a goal, a slide of any length being one move. Returns the
// largest such count up to most outside dead components, or -1 when halted, over the work limit or
// none is left. collect is appended to, not cleared, and stays untouched on -1.
int SetSearch::Score(const Puzzle& p, int most, const std::function<bool()>& halted, std::vector<State>* collect,
                     int from)
{
    constexpr int N = BoardCells;
    Masks_.resize(p.Pieces.size());
    for (std::size_t k = 0; k < p.Pieces.size(); ++k)
        for (std::uint8_t at = 0; at <= OffBoard; ++at)
            Masks_[k][at] = PieceMask(p.Pieces[k], at);
    Seen_.Reset();
    States_.clear();
    Moves_.clear();
    Of_.clear();
    Parent_.clear();
    Size_.clear();
    Dead_.clear();
    Over_ = false;
    // The target is piece 0 and stays fixed at its goal, so AddGoals starts with piece 1.
    const std::size_t target = 0;
    const auto goal = static_cast<std::size_t>(p.GoalPos);
    AddGoals(p, 1, Moved(0, target, static_cast<int>(goal)), Masks_[target][goal]);
    if (Over_)
        return -1;

    for (std::size_t i = 0; i < States_.size(); ++i) {
        // Asked before the first position too; halted must hold a function, since calling an empty
        // std::function throws.
        if (i % HaltEvery == 0 && halted())
            return -1;
        std::int32_t c = Find(Of_[i]);
        // A dead component need not be grown further: a live one connected to it reaches one of
        // its positions by itself, and Join then makes it dead as well.
        if (Dead_[static_cast<std::size_t>(c)])
            continue;
        const State s = States_[i];
        std::uint64_t occupied = 0;
        for (std::size_t k = 0; k < Masks_.size(); ++k)
            occupied |= Masks_[k][static_cast<std::size_t>(At(s, k))];
        const std::int32_t next = Moves_[i] + 1;
        int singleSteps = 0;
        for (std::size_t k = 0; k < p.Pieces.size(); ++k) {
            const Piece& piece = p.Pieces[k];
            const int pos = At(s, k);
            for (int dir = -1; dir <= 1; dir += 2) {
                for (int step = 1;; ++step) {
                    // The one cell newly entered by this step. A vehicle of size 2 at 1 covers 1
                    // and 2, so its first step tests 0 or 3; the cells before it were found free
                    // by the shorter steps.
                    const int head = dir < 0 ? pos - step : pos + piece.Size - 1 + step;
                    if (head < 0 || head >= N)
                        break;
                    const int cell = piece.Horizontal ? piece.Line * N + head : head * N + piece.Line;
                    if (occupied >> cell & 1u)
                        break;
                    // Counts open directions, not slide lengths: at most two for each vehicle.
                    if (step == 1)
                        ++singleSteps;
                    const State n = Moved(s, k, pos + dir * step);
                    const auto [at, inserted] = Seen_.Insert(n, static_cast<std::int32_t>(States_.size()));
                    if (inserted) {
                        States_.push_back(n);
                        Moves_.push_back(next);
                        Of_.push_back(c);
                        auto& size = Size_[static_cast<std::size_t>(c)];
                        if (++size >= ComponentLimit)
                            Dead_[static_cast<std::size_t>(c)] = 1;
                    } else {
                        // The position was reached before, perhaps from another goal. c must
                        // become the surviving root, or later sizes and deaths would be booked on
                        // a component no longer read.
                        c = Join(c, Of_[static_cast<std::size_t>(at)]);
                    }
                }
            }
        }
        if (singleSteps > MostOpenSteps)
            Dead_[static_cast<std::size_t>(c)] = 1;
        if (States_.size() > MostWork)
            return -1;
    }

    int best = -1;
    // A second pass is needed because a component can die or be joined long after a position was
    // stored; Find leads from the component noted then to its present root.
    for (std::size_t i = 0; i < States_.size(); ++i) {
        const int moves = Moves_[i];
        if (moves > most || Dead_[static_cast<std::size_t>(Find(Of_[i]))])
            continue;
        // best takes in positions below from as well; from limits only what is collected.
        best = std::max(best, moves);
        if (collect && moves >= from)
            collect->push_back(States_[i]);
    }
    return best;
}

} // namespace stellhof
