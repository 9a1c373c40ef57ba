#include "levelkit.h"

#include "analysis.h"
#include "levels/builtin.h"
#include "solver/compaction.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace stellhof::tools {

std::optional<std::string> ReadLevelFile(const std::string& path)
{
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        if (std::cin.bad())
            return std::nullopt;
        return text.str();
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::nullopt; // opens, but cannot be read
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}

TCaseList ParseLevelText(std::string_view text)
{
    TCaseList cases;
    cases.LoadCases(SplitLines(text));
    return cases;
}

char ExitLetter(std::uint8_t exitDir) { return DirLetter(exitDir); }

std::string JoinMoves(const MoveList& moves)
{
    std::string joined;
    for (const std::string& m : moves) {
        if (!joined.empty())
            joined += ',';
        joined += m;
    }
    return joined;
}

static std::string TwoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string CheckLine(int caseNo, const TCase& c)
{
    std::ostringstream line;
    line << TwoDigits(caseNo) << ' ' << c.CaseName << " vehicles=" << c.VehicleCount << " target=" << c.Target
         << " exit=" << ExitLetter(c.ExitDir) << " goal=" << c.GoalCol << ',' << c.GoalRow;
    return line.str();
}

std::string VehicleLine(int k, const Tvehicle& v)
{
    char color[8];
    std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(v.Color & 0xFFFFFFu));
    std::ostringstream line;
    line << "  " << k << " col=" << v.Col << " row=" << v.Row << " dir=" << int{v.Dir} << " size=" << int{v.Size}
         << " color=" << color;
    return line.str();
}

SolveReport SolveCase(const TCase& c)
{
    SolveReport report;
    SolverFlags flags;
    const SearchCase sc = SearchCase::From(c);
    SolveFrom(sc, c.Grid, flags, SolverHooks{}, report.Search, &report.Stats, SolveKeyLimit);
    report.Found = flags.Found;
    report.Moves = report.Search;
    if (report.Found)
        OptimizeSolution(report.Moves, c.Grid, sc);
    return report;
}

std::string SolveLine(int caseNo, const TCase& c, const SolveReport& report)
{
    std::ostringstream line;
    line << TwoDigits(caseNo) << ' ' << c.CaseName << " found=" << (report.Found ? 1 : 0)
         << " steps=" << report.Stats.Steps << " expanded=" << report.Stats.Expanded << " keys=" << report.Stats.Keys
         << (report.Stats.Limited ? "+" : "") << " search=" << JoinMoves(report.Search)
         << " moves=" << JoinMoves(report.Moves);
    return line.str();
}

std::string StatsLine(int caseNo, const TCase& c, const CaseStats& stats, int steps)
{
    std::ostringstream line;
    line << TwoDigits(caseNo) << ' ' << c.CaseName << " moves=" << stats.Moves << " steps=" << steps
         << " reachable=" << stats.Reachable << (stats.Complete ? "" : "+") << " maxsteps=" << stats.MostSteps;
    return line.str();
}

double Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

std::string MedianText(const std::vector<int>& values)
{
    std::ostringstream text;
    text << Median(values);
    return text.str();
}

} // namespace stellhof::tools
