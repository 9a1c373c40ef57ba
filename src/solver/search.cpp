// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search.h"

#include <algorithm>
#include <vector>

namespace stellhof {
namespace {

// Seen from an empty cell: where the neighbour stands, how it must lie, and
// the step that brings it into the cell; by side 0 to 3 (left, right, above,
// below).
struct SideRule {
    Cell Beside;
    bool Horizontal;
    std::uint8_t Step;
};
constexpr SideRule RuleOf(std::uint8_t side) { return {StepOf(side), IsHorizontal(side), Opposite(side)}; }
constexpr SideRule Rules[4] = {RuleOf(DirLeft), RuleOf(DirRight), RuleOf(DirUp), RuleOf(DirDown)};

// A key character's 3-bit code (see PackKey) and back.
constexpr PackedKey BlankCode = 7;
static_assert(BoardCells < BlankCode, "a first column or row would read as a vehicle that left");
constexpr char CharOfCode(PackedKey code) { return code == BlankCode ? ' ' : static_cast<char>('A' + code - 1); }

class BreadthFirstSearch {
public:
    BreadthFirstSearch(const SearchCase& sc, SolverFlags& flags, const SolverHooks& hooks, std::size_t keyLimit,
                       SearchWorkspace& space)
        : Case_(sc), Flags_(flags), Hooks_(hooks), KeyLimit_(keyLimit), Visited_(space.Visited), Nodes_(space.Nodes)
    {
        Visited_.Clear();
        Nodes_.clear();
        Nodes_.reserve(2048);
    }

    // Runs the search from start; answers the node of the goal or -1.
    std::int32_t Search(const Grid& start);
    // The single steps from the start to node, in order.
    MoveList StepsTo(std::int32_t node) const;

    std::int64_t Expanded = 0;
    std::int32_t MostSuccessors = 0;
    bool Limited = false;

private:
    void Prepare(const Grid& start);
    bool IsGoal(PackedKey key) const { return TargetOnGoalLine_ && (key >> TargetShift_ & 7u) == GoalCode_; }
    void TryMove(int col, int row, int side);

    const SearchCase& Case_;
    SolverFlags& Flags_;
    const SolverHooks& Hooks_;
    std::size_t KeyLimit_;
    VisitedTable& Visited_;
    std::vector<SearchNode>& Nodes_;
    // The position being expanded, copied out of the queue, since appending
    // children may move the nodes.
    Tvertex W_;
    SearchNode WNode_;
    std::int32_t Current_ = -1;
    // What a child's key needs: the weight of each vehicle's character in
    // the KeyHash sum (4 to the power of the characters after it).
    std::array<std::uint32_t, MaxVehicles + 1> Weight_{};
    // The goal, read off the key: the target stays on its line, so only its
    // coordinate along the line is compared.
    bool TargetOnGoalLine_ = false;
    int TargetShift_ = 0;
    PackedKey GoalCode_ = 0;
};

void BreadthFirstSearch::Prepare(const Grid& start)
{
    const StateKeyValue key = StateKey(Case_, start);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < key.Length; ++i)
        sum = 4u * sum + static_cast<std::uint32_t>(static_cast<unsigned char>(key.Chars[i]) - 64);
    for (int n = 1; n <= key.Length; ++n) {
        std::uint32_t w = 1;
        for (int i = n; i < key.Length; ++i)
            w *= 4u;
        Weight_[static_cast<std::size_t>(n)] = w;
    }
    const int t = Case_.Target;
    const Cell at = FindVehicle(t, start);
    if (t >= 1 && t <= key.Length && at != Cell{0, 0}) {
        const bool horizontal = IsHorizontal(Case_.Dir[static_cast<std::size_t>(t)]);
        const int goal = horizontal ? Case_.GoalCol : Case_.GoalRow;
        TargetShift_ = 3 * (t - 1);
        GoalCode_ = static_cast<PackedKey>(goal);
        TargetOnGoalLine_ =
            (horizontal ? at.Row == Case_.GoalRow : at.Col == Case_.GoalCol) && goal >= 1 && goal <= BoardCells;
    }
    Nodes_.push_back({start, PackKey(key), sum, -1, 0, 0});
}

std::int32_t BreadthFirstSearch::Search(const Grid& start)
{
    Prepare(start);
    std::size_t head = 0;
    while (true) {
        if (Flags_.Abort)
            return -1;
        if (Hooks_.ProcessMessages)
            Hooks_.ProcessMessages();

        Current_ = static_cast<std::int32_t>(head);
        WNode_ = Nodes_[head++];
        CopyVertex(W_, Tvertex{WNode_.Position, 0});
        ++Expanded;

        if (IsGoal(WNode_.Key)) {
            Flags_.Found = true;
            return Current_;
        }

        for (int col = 1; col <= BoardCells; ++col) {
            for (int row = 1; row <= BoardCells; ++row) {
                if (W_.Grid.At(col, row) != 0)
                    continue;
                if (col > 1)
                    TryMove(col, row, DirLeft);
                if (col < BoardCells)
                    TryMove(col, row, DirRight);
                if (row > 1)
                    TryMove(col, row, DirUp);
                if (row < BoardCells)
                    TryMove(col, row, DirDown);
            }
        }
        MostSuccessors = std::max<std::int32_t>(MostSuccessors, W_.SuccCount);
        if (head == Nodes_.size())
            return -1;
    }
}

void BreadthFirstSearch::TryMove(int col, int row, int side)
{
    const SideRule& rule = Rules[side];
    const Cell beside = Cell{col, row} + rule.Beside;
    const std::uint8_t n = W_.Grid.At(beside.Col, beside.Row);
    if (n == 0 || IsHorizontal(Case_.Dir[n]) != rule.Horizontal)
        return;
    // The neighbour ends beside the empty cell and reaches away from it;
    // it steps into the cell and leaves its far end.
    const int size = Case_.Size[n];
    const Cell away = StepOf(static_cast<std::uint8_t>(side)) * (size - 1);
    const Footprint from = CountsUp(static_cast<std::uint8_t>(side)) ? Footprint{beside, size, rule.Horizontal}
                                                                     : Footprint{beside + away, size, rule.Horizontal};
    const Cell far = from.Lead(static_cast<std::uint8_t>(side));
    if (!Grid::OnBoard(far.Col, far.Row))
        return;
    // A vehicle numbered above the target that drives right onto the cell
    // after the goal leaves the board (the window's rules for the same are
    // in play/rules.h, with why they differ).
    const bool leaves = side == DirLeft && col == Case_.GoalCol + 1 && row == Case_.GoalRow && n > Case_.Target;

    // The child's key differs from W's in vehicle n's character only: its
    // new first column or row, or a blank once it has left. The key is
    // looked up before the child's grid is built: most children were seen.
    const Cell moved = from.Moved(rule.Step, 1).First;
    const int first = rule.Horizontal ? moved.Col : moved.Row;
    const int shift = 3 * (n - 1);
    const PackedKey oldCode = WNode_.Key >> shift & 7u;
    const PackedKey newCode = leaves ? BlankCode : static_cast<PackedKey>(first);
    const PackedKey key = (WNode_.Key & ~(PackedKey{7} << shift)) | newCode << shift;
    const std::uint32_t sum = WNode_.KeySum + (static_cast<std::uint32_t>(CharOfCode(newCode)) -
                                               static_cast<std::uint32_t>(CharOfCode(oldCode))) *
                                                  Weight_[n];
    if (!Visited_.AddPacked(key, KeyHashOfSum(sum)))
        return;
    if (KeyLimit_ > 0 && Visited_.Count() > KeyLimit_ && !Limited) {
        Limited = true;
        Flags_.Abort = true;
    }
    ++W_.SuccCount;

    SearchNode& child = Nodes_.emplace_back();
    child.Position = W_.Grid;
    child.Position.Set(col, row, n);
    child.Position.Set(far.Col, far.Row, 0);
    if (leaves)
        for (int c = far.Col + 1; c <= col; ++c)
            child.Position.Set(c, row, 0);
    child.Key = key;
    child.KeySum = sum;
    child.Parent = Current_;
    const Move step = Move::Step(n, rule.Step);
    child.Letter = step.Letter;
    child.Direction = step.Direction;
}

MoveList BreadthFirstSearch::StepsTo(std::int32_t node) const
{
    MoveList steps;
    for (std::int32_t i = node; Nodes_[static_cast<std::size_t>(i)].Parent >= 0;
         i = Nodes_[static_cast<std::size_t>(i)].Parent) {
        const SearchNode& step = Nodes_[static_cast<std::size_t>(i)];
        steps.push_back(Move{step.Letter, step.Direction, '1'}.Text());
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace

void SolveFrom(const SearchCase& sc, const Grid& start, SolverFlags& flags, const SolverHooks& hooks, MoveList& result,
               SearchStats* stats, std::size_t keyLimit, SearchWorkspace* workspace)
{
    if (hooks.SetBusyCursor)
        hooks.SetBusyCursor(true);
    flags.Abort = false;
    flags.Found = false;

    SearchWorkspace ownSpace;
    SearchWorkspace& space = workspace ? *workspace : ownSpace;
    BreadthFirstSearch search(sc, flags, hooks, keyLimit, space);
    const std::int32_t goal = search.Search(start);
    if (stats) {
        stats->Expanded = search.Expanded;
        stats->Keys = static_cast<std::int64_t>(space.Visited.Count());
        stats->MostSuccessors = search.MostSuccessors;
        stats->Limited = search.Limited;
        stats->Steps = 0;
    }
    if (goal >= 0) {
        result = search.StepsTo(goal);
        if (stats)
            stats->Steps = static_cast<std::int32_t>(result.size());
        CompactMoves(result); // runs of one vehicle one way become one move
    }
    if (space.Nodes.capacity() > space.KeptNodes)
        std::vector<SearchNode>().swap(space.Nodes);
    if (hooks.SetBusyCursor)
        hooks.SetBusyCursor(false);
}

} // namespace stellhof
