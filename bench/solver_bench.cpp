// SPDX-License-Identifier: GPL-3.0-or-later
// Times the search with its compaction (hooks doing nothing) per case, with
// the memory of one search kept for the next as the window keeps it.
#include "levelkit.h"

#include "levels/builtin.h"

#include <benchmark/benchmark.h>

#include "solver/compaction.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace stellhof;

namespace {

// The five cases written out by hand.
const TCaseList& Fixtures()
{
    static const TCaseList cases = [] {
        std::string text;
        for (const char* name : {"Anfänger-1", "Anfänger-5", "Anfänger-8", "Lehrling-7", "Lehrling-10"})
            for (const std::string& line : tools::CaseLinesOf(BuiltinLevelText(), name))
                text += line + '\n';
        return tools::ParseLevelText(text);
    }();
    return cases;
}

const TCaseList& Builtin()
{
    static const TCaseList cases = [] {
        TCaseList list;
        list.LoadCases(BuiltinCaseLines());
        return list;
    }();
    return cases;
}

void SolveCase(benchmark::State& state, const TCaseList& (*cases)())
{
    const TCase& c = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.CaseName);
    std::int64_t expanded = 0;
    SearchWorkspace workspace; // kept between searches, as the window keeps it
    for (auto _ : state) {
        const tools::SolveReport report = tools::SolveCase(c, tools::SolveKeyLimit, &workspace);
        benchmark::DoNotOptimize(report.Moves.data());
        expanded = report.Stats.Expanded;
    }
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SolveFixture(benchmark::State& state) { SolveCase(state, Fixtures); }
void BM_SolveBuiltin(benchmark::State& state) { SolveCase(state, Builtin); }

// All built-in cases one after the other: one figure to compare runs by.
void BM_SolveAllBuiltin(benchmark::State& state)
{
    std::int64_t expanded = 0;
    SearchWorkspace workspace;
    for (auto _ : state) {
        expanded = 0;
        for (const TCase& c : Builtin().Items) {
            const tools::SolveReport report = tools::SolveCase(c, tools::SolveKeyLimit, &workspace);
            benchmark::DoNotOptimize(report.Moves.data());
            expanded += report.Stats.Expanded;
        }
    }
    state.counters["expanded"] = static_cast<double>(expanded);
}

// The window's search for "Aufgabe lösen!" (search and compaction) from the
// start of every built-in case and from 1,000 positions reached from them by
// random steps: the slowest answer should come within one frame (16 ms).
void BM_SlowestAnswer(benchmark::State& state)
{
    std::mt19937 random(2026);
    std::vector<std::pair<const TCase*, Grid>> starts;
    for (const TCase& c : Builtin().Items)
        starts.emplace_back(&c, c.Grid);
    static const char Directions[] = "LRUD";
    for (int i = 0; i < 1000; ++i) {
        const TCase& c = Builtin()[static_cast<std::size_t>(random() % Builtin().size())];
        const SearchCase sc = SearchCase::From(c);
        Grid g = c.Grid;
        const int steps = static_cast<int>(random() % 200);
        for (int s = 0; s < steps; ++s) {
            const std::string step{
                VehicleLetter(static_cast<int>(random() % static_cast<unsigned>(c.VehicleCount)) + 1),
                Directions[random() % 4], '1'};
            ApplyMove(step, g, sc); // refused steps leave the grid as it is
        }
        starts.emplace_back(&c, g);
    }
    SearchWorkspace workspace;
    double slowest = 0;
    std::string slowestCase;
    for (auto _ : state) {
        for (const auto& [c, grid] : starts) {
            const SearchCase sc = SearchCase::From(*c);
            const auto begin = std::chrono::steady_clock::now();
            SolverFlags flags;
            MoveList moves;
            SolveFrom(sc, grid, flags, SolverHooks{}, moves, nullptr, 0, &workspace);
            if (flags.Found)
                OptimizeSolution(moves, grid, sc);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            if (ms > slowest) {
                slowest = ms;
                slowestCase = c->CaseName;
            }
        }
    }
    state.SetLabel("slowest from " + slowestCase);
    state.counters["slowest_ms"] = slowest;
    state.counters["positions"] = static_cast<double>(starts.size());
}

} // namespace

BENCHMARK(BM_SlowestAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveFixture)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveBuiltin)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i = 0; i < static_cast<int>(Builtin().size()); ++i)
            b->Arg(i);
    })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveAllBuiltin)->Unit(benchmark::kMicrosecond);
