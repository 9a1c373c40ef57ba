#include "solver/search.h"

#include <algorithm>
#include <vector>

namespace stellhof {
namespace {

// A generated position: its grid and the step that led to it from its
// parent. The nodes double as the FIFO queue (from the head index on) and as the
// tree the way is read back from, so no path is copied per successor.
struct Node {
    Grid Position;
    std::int32_t Parent = -1;
    char Letter = 0;
    char Direction = 0;
};

class BreadthFirstSearch {
public:
    BreadthFirstSearch(const SearchCase& sc, SolverFlags& flags, const SolverHooks& hooks, std::size_t keyLimit)
        : Case_(sc), Flags_(flags), Hooks_(hooks), KeyLimit_(keyLimit)
    {
        Queue_.reserve(2048);
    }

    // Runs the search from start; answers the node of the goal or -1.
    std::int32_t Search(const Grid& start);
    std::string PathTo(std::int32_t node) const;

    std::int64_t Expanded = 0;
    std::int32_t MostSuccessors = 0;
    bool Limited = false;
    const VisitedTable& Visited() const { return Visited_; }

private:
    void TryMove(int col, int row, int side);

    const SearchCase& Case_;
    SolverFlags& Flags_;
    const SolverHooks& Hooks_;
    std::size_t KeyLimit_;
    VisitedTable Visited_;
    std::vector<Node> Queue_;
    Tvertex W_;
    StateKeyValue WKey_;
    std::int32_t Current_ = -1;
    std::int32_t NewSuccessors_ = 0;
};

std::int32_t BreadthFirstSearch::Search(const Grid& start)
{
    Queue_.push_back({start, -1, 0, 0});
    std::size_t head = 0;
    while (true) {
        if (Flags_.Abort)
            return -1;
        if (Hooks_.ProcessMessages)
            Hooks_.ProcessMessages();

        Current_ = static_cast<std::int32_t>(head);
        W_.Grid = Queue_[head++].Position;
        W_.SuccCount = 0;
        WKey_ = StateKey(Case_, W_.Grid);
        ++Expanded;

        if (FindVehicle(Case_.Target, W_.Grid) == Cell{Case_.GoalCol, Case_.GoalRow}) {
            Flags_.Found = true;
            return Current_;
        }

        NewSuccessors_ = 0;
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
        MostSuccessors = std::max(MostSuccessors, NewSuccessors_);
        if (head == Queue_.size())
            return -1;
    }
}

void BreadthFirstSearch::TryMove(int col, int row, int side)
{
    // Seen from the empty cell: where the neighbour stands, how it must lie,
    // and the step that brings it into the cell.
    struct SideRule {
        int Dc, Dr;
        bool Horizontal;
        char Letter;
    };
    static constexpr SideRule Rules[4] = {
        {-1, 0, true, 'R'}, {1, 0, true, 'L'}, {0, -1, false, 'D'}, {0, 1, false, 'U'}};
    const SideRule& rule = Rules[side];

    const std::uint8_t n = W_.Grid.At(col + rule.Dc, row + rule.Dr);
    if (n == 0 || IsHorizontal(Case_.Dir[n]) != rule.Horizontal)
        return;
    const int size = Case_.Size[n];
    const int farCol = col + rule.Dc * size;
    const int farRow = row + rule.Dr * size;
    if (!Grid::OnBoard(farCol, farRow))
        return;

    Grid child = W_.Grid;
    child.Set(col, row, n);
    child.Set(farCol, farRow, 0);
    // A vehicle numbered above the target that drives right onto the cell
    // after the goal leaves the board.
    const bool leaves = side == DirLeft && col == Case_.GoalCol + 1 && row == Case_.GoalRow && n > Case_.Target;
    if (leaves)
        for (int c = farCol + 1; c <= col; ++c)
            child.Set(c, row, 0);

    // The child's key differs from W's in vehicle n's character only: its
    // new first column or row, or a blank once it has left.
    StateKeyValue key = WKey_;
    const int first = rule.Dc + rule.Dr > 0 ? (rule.Horizontal ? col : row) : (rule.Horizontal ? farCol : farRow) + 1;
    key.Chars[n - 1u] = leaves ? ' ' : static_cast<char>(64 + first);
    if (!Visited_.AddVisited(key))
        return;
    if (KeyLimit_ > 0 && Visited_.Count() > KeyLimit_ && !Limited) {
        Limited = true;
        Flags_.Abort = true;
    }

    ++NewSuccessors_;
    if (W_.SuccCount < MaxVehicles) {
        W_.SuccMoves[static_cast<std::size_t>(W_.SuccCount)] = {VehicleLetter(n), rule.Letter};
        ++W_.SuccCount;
    }
    Queue_.push_back({child, Current_, VehicleLetter(n), rule.Letter});
}

std::string BreadthFirstSearch::PathTo(std::int32_t node) const
{
    std::string path;
    for (std::int32_t i = node; Queue_[static_cast<std::size_t>(i)].Parent >= 0;
         i = Queue_[static_cast<std::size_t>(i)].Parent) {
        const Node& step = Queue_[static_cast<std::size_t>(i)];
        path.push_back(step.Direction);
        path.push_back(step.Letter);
    }
    return {path.rbegin(), path.rend()};
}

// Runs of one vehicle in one direction become one move with a count.
MoveList MergeSteps(const std::string& path)
{
    MoveList moves;
    for (std::size_t i = 0; i + 1 < path.size(); i += 2) {
        if (!moves.empty() && moves.back()[0] == path[i] && moves.back()[1] == path[i + 1])
            ++moves.back()[2];
        else
            moves.push_back({path[i], path[i + 1], '1'});
    }
    return moves;
}

} // namespace

void SolveFrom(const SearchCase& sc, const Grid& start, SolverFlags& flags, const SolverHooks& hooks, MoveList& result,
               SearchStats* stats, std::size_t keyLimit)
{
    if (hooks.SetBusyCursor)
        hooks.SetBusyCursor(true);
    flags.Abort = false;
    flags.Found = false;

    BreadthFirstSearch search(sc, flags, hooks, keyLimit);
    const std::int32_t goal = search.Search(start);
    if (stats) {
        stats->Expanded = search.Expanded;
        stats->Keys = static_cast<std::int64_t>(search.Visited().Count());
        stats->MostSuccessors = search.MostSuccessors;
        stats->Limited = search.Limited;
        stats->Steps = 0;
    }
    if (goal >= 0) {
        const std::string path = search.PathTo(goal);
        result = MergeSteps(path);
        if (stats)
            stats->Steps = static_cast<std::int32_t>(path.size() / 2);
    }
    if (hooks.SetBusyCursor)
        hooks.SetBusyCursor(false);
}

void Solve(const TCase& board, SolverFlags& flags, const SolverHooks& hooks, MoveList& result, SearchStats* stats)
{
    SolveFrom(SearchCase::From(board), board.Grid, flags, hooks, result, stats);
}

} // namespace stellhof
