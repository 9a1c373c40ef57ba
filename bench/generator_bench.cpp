// SPDX-License-Identifier: GPL-3.0-or-later
// How long a new puzzle takes, per group, over fixed random numbers:
// generator_bench [COUNT [GROUP [THREADS]]] (COUNT 30 unless given, every
// group, THREADS the machine's cores). Each number is made on one thread
// and timed in CPU seconds of the process (other programs on the machine
// do not count), then on THREADS threads and timed on the clock. Prints per
// group and way the median, the 90th percentile and the slowest time, and
// the median and range of the fewest moves made. Last, how soon a stop asked
// from the progress is answered, on one and on THREADS threads.
#include "median.h"

#include "levels/bounded_random.h"
#include "levels/generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

using stellhof::bench::Median;

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The value below which 90 % of them lie (nearest rank).
double Percentile90(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t rank = (values.size() * 9 + 9) / 10; // ceil(0.9 n)
    return values[std::max<std::size_t>(rank, 1) - 1];
}

void Print(const std::string& group, const char* way, int count, const std::vector<double>& seconds,
           const std::vector<double>& moves)
{
    std::printf("group=%s %s numbers=%d median=%.3fs p90=%.3fs slowest=%.3fs moves median=%.1f fewest=%.0f "
                "most=%.0f\n",
                group.c_str(), way, count, Median(seconds), Percentile90(seconds),
                *std::max_element(seconds.begin(), seconds.end()), Median(moves),
                *std::min_element(moves.begin(), moves.end()), *std::max_element(moves.begin(), moves.end()));
    std::fflush(stdout);
}

// The time from a stop asked in the third progress report to the end of
// the generation, over Experte numbers 3 to 12.
void PrintStopLatency(int threads)
{
    std::vector<double> milliseconds;
    for (std::uint64_t number = 3; number < 13; ++number) {
        std::stop_source stop;
        std::chrono::steady_clock::time_point asked;
        int reports = 0;
        stellhof::MakeOptions options;
        options.Threads = threads;
        stellhof::MakePuzzle(
            4, number, stop.get_token(),
            [&](const stellhof::GeneratorProgress&) {
                if (++reports == 3) {
                    asked = std::chrono::steady_clock::now();
                    stop.request_stop();
                }
            },
            options);
        if (reports >= 3)
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
    }
    if (milliseconds.empty())
        return;
    std::printf("stop threads=%d tries=%zu median=%.1fms slowest=%.1fms\n", threads, milliseconds.size(),
                Median(milliseconds), *std::max_element(milliseconds.begin(), milliseconds.end()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string only = argc > 2 ? argv[2] : "";
    const int threads = argc > 3 ? std::atoi(argv[3]) : stellhof::DefaultThreads();
    if (count < 1 || threads < 1 || threads > stellhof::MostThreads) {
        std::fprintf(stderr, "usage: generator_bench [COUNT [GROUP [THREADS]]]\n");
        return 2;
    }
    // The same numbers on every run and machine.
    std::mt19937_64 random(1);
    std::vector<std::uint64_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(stellhof::DrawBetween(random, 1, stellhof::MostPuzzleNumber));

    for (std::size_t g = 0; g < stellhof::PuzzleGroups.size(); ++g) {
        const std::string group(stellhof::PuzzleGroups[g].Name);
        if (!only.empty() && only != group)
            continue;
        std::vector<double> cpu;
        std::vector<double> wall;
        std::vector<double> moves;
        for (const std::uint64_t number : numbers) {
            stellhof::MakeOptions one;
            one.Threads = 1;
            const double before = CpuSeconds();
            const auto made = stellhof::MakePuzzle(static_cast<int>(g), number, {}, {}, one);
            cpu.push_back(CpuSeconds() - before);
            moves.push_back(made ? made->Moves : 0);

            stellhof::MakeOptions many;
            many.Threads = threads;
            const auto start = std::chrono::steady_clock::now();
            const auto again = stellhof::MakePuzzle(static_cast<int>(g), number, {}, {}, many);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            wall.push_back(took.count());
            if (!made || !again || again->LevelText != made->LevelText) {
                std::fprintf(stderr, "%s: another puzzle on %d threads\n",
                             stellhof::NewPuzzleName(static_cast<int>(g), number).c_str(), threads);
                return 1;
            }
        }
        Print(group, "threads=1 cpu", count, cpu, moves);
        Print(group, ("threads=" + std::to_string(threads) + " wall").c_str(), count, wall, moves);
    }
    PrintStopLatency(1);
    PrintStopLatency(threads);
    return 0;
}
