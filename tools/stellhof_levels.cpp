// stellhof-levels: checks, solves and measures level texts.
#include "analysis.h"
#include "levelgen.h"
#include "levelkit.h"

#include "levels/builtin.h"
#include "levels/selection.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace stellhof;
using namespace stellhof::tools;

namespace {

// Exit statuses: 0 done, 2 a wrong command line or input that cannot be
// used (the reason on standard error), 3 the generator failed.
constexpr int Done = 0;
constexpr int Refused = 2;

const char* const UsageText =
    "usage: stellhof-levels check [-v] [FILE]\n"
    "       stellhof-levels solve [FILE] [NUMBER...]\n"
    "       stellhof-levels stats [FILE]\n"
    "       stellhof-levels generate [--seed N] [--rounds N] [--threads N] [--only NAME[,NAME...] [--base FILE]]\n"
    "FILE is a UTF-8 level text of at most 1 MiB, - for standard input; without it the built-in text.\n";

int Usage()
{
    std::cerr << UsageText;
    return Refused;
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string TextName(const std::string* path)
{
    return !path ? "the built-in text" : *path == "-" ? "standard input" : *path;
}

// The text of FILE; prints the reason when it cannot be read.
std::optional<std::string> ReadOrSay(const std::string& path)
{
    std::string error;
    auto text = ReadLevelFile(path, error);
    if (!text)
        std::cerr << "stellhof-levels: cannot read " << TextName(&path) << ": " << error << '\n';
    return text;
}

// Loads FILE or the built-in text; prints the reason and answers false when
// the file cannot be read.
bool LoadCases(const std::string* path, TCaseList& cases)
{
    if (!path) {
        cases.LoadCases(BuiltinCaseLines());
        return true;
    }
    const auto text = ReadOrSay(*path);
    if (!text)
        return false;
    cases = ParseLevelText(*text);
    return true;
}

int Check(const std::vector<std::string>& args)
{
    const bool verbose = std::find(args.begin(), args.end(), "-v") != args.end();
    std::vector<std::string> files;
    std::copy_if(args.begin(), args.end(), std::back_inserter(files), [](const std::string& a) { return a != "-v"; });
    if (files.size() > 1)
        return Usage();
    const std::string* path = files.empty() ? nullptr : &files.front();
    TCaseList cases;
    if (!LoadCases(path, cases))
        return Refused;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        std::cout << CheckLine(static_cast<int>(i + 1), c) << '\n';
        if (verbose)
            for (int k = 1; k <= c.VehicleCount; ++k)
                std::cout << VehicleLine(k, c.Vehicle(k)) << '\n';
    }
    std::cout << "cases=" << cases.size() << '\n';
    return Done;
}

int SolveCommand(const std::vector<std::string>& args)
{
    const std::string* path = nullptr;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (IsNumber(args[i]))
            numbers.push_back(args[i]);
        else if (i == 0)
            path = &args[i];
        else
            return Usage();
    }
    TCaseList cases;
    if (!LoadCases(path, cases))
        return Refused;
    if (cases.empty()) {
        std::cerr << "stellhof-levels: " << TextName(path) << " holds no case\n";
        return Refused;
    }
    // Every number is checked before the first search starts.
    for (const std::string& number : numbers) {
        const std::size_t n = number.size() > 2 ? 0 : std::stoul(number);
        if (n < 1 || n > cases.size()) {
            std::cerr << "stellhof-levels: no case " << number << " in " << TextName(path) << ", which holds "
                      << cases.size() << '\n';
            return Refused;
        }
    }
    if (numbers.empty())
        for (std::size_t i = 1; i <= cases.size(); ++i)
            numbers.push_back(std::to_string(i));
    for (const std::string& number : numbers) {
        const int n = std::stoi(number);
        const TCase& c = cases[static_cast<std::size_t>(n - 1)];
        std::cout << SolveLine(n, c, SolveCase(c)) << std::endl;
    }
    return Done;
}

int Stats(const std::vector<std::string>& args)
{
    if (args.size() > 1)
        return Usage();
    TCaseList cases;
    if (!LoadCases(args.empty() ? nullptr : &args[0], cases))
        return Refused;
    struct Group {
        std::string Name;
        std::size_t Cases = 0;
        std::vector<int> Moves; // of the solvable cases only
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        const CaseStats stats = Measure(c);
        const SolveReport way = SolveCase(c);
        std::cout << StatsLine(static_cast<int>(i + 1), c, stats, way) << '\n';
        const std::string name = GroupName(c.CaseName);
        auto known =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return SameGroup(g.Name, name); });
        Group& group = known == groups.end() ? groups.emplace_back(Group{name, 0, {}}) : *known;
        ++group.Cases;
        if (stats.Moves >= 0 && way.Found)
            group.Moves.push_back(stats.Moves);
    }
    for (const Group& g : groups)
        std::cout << "group=" << g.Name << " cases=" << g.Cases << " median=" << MedianText(g.Moves) << '\n';
    return Done;
}

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', from)) {
        parts.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

int Generate(const std::vector<std::string>& args)
{
    GeneratorOptions options;
    const std::string* basePath = nullptr;
    if (args.size() % 2 != 0)
        return Usage();
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& value = args[i + 1];
        if (args[i] == "--only") {
            options.Only = SplitAtCommas(value);
            continue;
        }
        if (args[i] == "--base") {
            basePath = &value;
            continue;
        }
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const bool isNumber = !value.empty() && error == std::errc{} && end == value.data() + value.size();
        if (!isNumber || (args[i] != "--seed" && number > 1'000'000'000))
            return Usage();
        if (args[i] == "--seed")
            options.Seed = number;
        else if (args[i] == "--rounds")
            options.HardRounds = static_cast<int>(number);
        else if (args[i] == "--threads")
            options.Threads = static_cast<int>(number);
        else
            return Usage();
    }
    if (basePath && options.Only.empty())
        return Usage();
    if (basePath) {
        auto text = ReadOrSay(*basePath);
        if (!text)
            return Refused;
        options.Base = std::move(*text);
    }
    options.Progress = [](const std::string& line) { std::cerr << line << std::endl; };
    try {
        std::cout << GenerateLevelText(options);
    } catch (const std::invalid_argument& e) {
        std::cerr << "stellhof-levels: " << e.what() << '\n';
        return Refused;
    } catch (const std::exception& e) {
        std::cerr << "stellhof-levels: " << e.what() << '\n';
        return 3;
    }
    return Done;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::cout << UsageText;
        return Done;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check")
        return Check(args);
    if (command == "solve")
        return SolveCommand(args);
    if (command == "stats")
        return Stats(args);
    if (command == "generate")
        return Generate(args);
    return Usage();
}
