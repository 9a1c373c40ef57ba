// SPDX-License-Identifier: GPL-3.0-or-later
// How long a new puzzle takes, per group, over the numbers 1 to N (30
// unless given): generator_bench [N [GROUP]]. Prints per group the median
// and the slowest time, and the median and the range of the fewest moves
// made; one thread, the one the game's generation runs on.
#include "median.h"

#include "levels/generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using stellhof::bench::Median;

int main(int argc, char** argv)
{
    const int numbers = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string only = argc > 2 ? argv[2] : "";
    if (numbers < 1) {
        std::fprintf(stderr, "usage: generator_bench [NUMBERS [GROUP]]\n");
        return 2;
    }
    for (std::size_t g = 0; g < stellhof::PuzzleGroups.size(); ++g) {
        const auto& group = stellhof::PuzzleGroups[g];
        if (!only.empty() && only != group.Name)
            continue;
        std::vector<double> seconds;
        std::vector<double> moves;
        for (int n = 1; n <= numbers; ++n) {
            const auto start = std::chrono::steady_clock::now();
            const auto made = stellhof::MakePuzzle(static_cast<int>(g), static_cast<std::uint64_t>(n));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds.push_back(took.count());
            moves.push_back(made ? made->Moves : 0);
        }
        std::printf("group=%s numbers=%d median=%.3fs slowest=%.3fs moves median=%.1f fewest=%.0f most=%.0f\n",
                    std::string(group.Name).c_str(), numbers, Median(seconds),
                    *std::max_element(seconds.begin(), seconds.end()), Median(moves),
                    *std::min_element(moves.begin(), moves.end()), *std::max_element(moves.begin(), moves.end()));
        std::fflush(stdout);
    }
    return 0;
}
