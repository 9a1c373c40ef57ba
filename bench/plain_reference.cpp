// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the game's search: a textbook breadth-first search over
// the same single-cell steps to the same goal, written plainly with the
// standard library's containers (a queue of positions, a hash set of the
// positions seen, a map back to each position's parent). Only the level
// text is read with the game's parser.
//   plain_reference LEVELFILE REPEATS
// prints for each case "NN NAME found= steps= expanded= keys= median_us="
// (the median of REPEATS searches) and then "total_median_us=".
#include "levels/parser.h"
#include "median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace stellhof;
using stellhof::bench::Median;

namespace {

// A position: the 36 cells column by column, each the number of the
// vehicle on it or 0.
using Position = std::string;

Position PositionOf(const Grid& grid) { return {grid.Cells.begin(), grid.Cells.end()}; }

char& At(Position& p, int col, int row) { return p[static_cast<std::size_t>(Grid::Index(col, row))]; }
char At(const Position& p, int col, int row) { return p[static_cast<std::size_t>(Grid::Index(col, row))]; }

struct Result {
    bool Found = false;
    int Steps = 0;
    long Expanded = 0;
    std::size_t Keys = 0;
};

// The positions one single-cell step away: a vehicle moves one cell along
// its axis into a free cell.
std::vector<Position> Successors(const Position& p)
{
    std::vector<Position> next;
    for (int col = 1; col <= BoardCells; ++col) {
        for (int row = 1; row <= BoardCells; ++row) {
            const char k = At(p, col, row);
            if (k == 0)
                continue;
            const bool first = (col == 1 || At(p, col - 1, row) != k) && (row == 1 || At(p, col, row - 1) != k);
            if (!first)
                continue; // each vehicle once, from its left or top cell
            const bool horizontal = col < BoardCells && At(p, col + 1, row) == k;
            int length = 1;
            while (horizontal ? col + length <= BoardCells && At(p, col + length, row) == k
                              : row + length <= BoardCells && At(p, col, row + length) == k)
                ++length;
            const int lastCol = horizontal ? col + length - 1 : col;
            const int lastRow = horizontal ? row : row + length - 1;
            // Back: the cell before the first one; on: the cell after the last.
            if (horizontal ? col > 1 && At(p, col - 1, row) == 0 : row > 1 && At(p, col, row - 1) == 0) {
                Position q = p;
                At(q, horizontal ? col - 1 : col, horizontal ? row : row - 1) = k;
                At(q, lastCol, lastRow) = 0;
                next.push_back(std::move(q));
            }
            if (horizontal ? lastCol < BoardCells && At(p, lastCol + 1, row) == 0
                           : lastRow < BoardCells && At(p, col, lastRow + 1) == 0) {
                Position q = p;
                At(q, horizontal ? lastCol + 1 : col, horizontal ? row : lastRow + 1) = k;
                At(q, col, row) = 0;
                next.push_back(std::move(q));
            }
        }
    }
    return next;
}

bool IsGoal(const TCase& c, const Position& p)
{
    const Tvehicle& target = c.Vehicle(c.Target);
    return At(p, c.GoalCol, c.GoalRow) == static_cast<char>(c.Target) &&
           (IsHorizontal(target.Dir) ? c.GoalCol == 1 || At(p, c.GoalCol - 1, c.GoalRow) != c.Target
                                     : c.GoalRow == 1 || At(p, c.GoalCol, c.GoalRow - 1) != c.Target);
}

Result Search(const TCase& c)
{
    Result result;
    const Position start = PositionOf(c.Grid);
    std::unordered_map<Position, Position> parent{{start, Position{}}};
    std::deque<Position> queue{start};
    while (!queue.empty()) {
        const Position p = std::move(queue.front());
        queue.pop_front();
        ++result.Expanded;
        if (IsGoal(c, p)) {
            result.Found = true;
            for (Position at = p; at != start; at = parent.at(at))
                ++result.Steps;
            break;
        }
        for (Position& q : Successors(p)) {
            if (parent.try_emplace(q, p).second)
                queue.push_back(std::move(q));
        }
    }
    result.Keys = parent.size();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: plain_reference LEVELFILE REPEATS\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "plain_reference: cannot read %s\n", argv[1]);
        return 1;
    }
    const TCaseList cases = ParseLevelText(text.str());
    const int repeats = std::atoi(argv[2]);
    double total = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        Result result;
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r) {
            const auto begin = std::chrono::steady_clock::now();
            result = Search(c);
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
        const double median = Median(times);
        total += median;
        std::printf("%02zu %s found=%d steps=%d expanded=%ld keys=%zu median_us=%.1f\n", i + 1, c.CaseName.c_str(),
                    result.Found ? 1 : 0, result.Steps, result.Expanded, result.Keys, median);
    }
    std::printf("total_median_us=%.1f\n", total);
    return 0;
}
