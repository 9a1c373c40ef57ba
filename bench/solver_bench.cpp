// Times Solve (search and compaction, hooks doing nothing) per case.
#include "levelkit.h"

#include "levels/builtin.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace stellhof;

namespace {

const TCaseList& Fixtures()
{
    static const TCaseList cases = [] {
        std::string error;
        const auto text = tools::ReadLevelFile(std::string(STELLHOF_FIXTURES) + "/written_out.txt", error);
        return tools::ParseLevelText(text.value_or(""));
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
    for (auto _ : state) {
        const tools::SolveReport report = tools::SolveCase(c);
        benchmark::DoNotOptimize(report.Moves.data());
        expanded = report.Stats.Expanded;
    }
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SolveFixture(benchmark::State& state) { SolveCase(state, Fixtures); }
void BM_SolveBuiltin(benchmark::State& state) { SolveCase(state, Builtin); }

} // namespace

BENCHMARK(BM_SolveFixture)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveBuiltin)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i = 0; i < static_cast<int>(Builtin().size()); ++i)
            b->Arg(i);
    })
    ->Unit(benchmark::kMicrosecond);
