// SPDX-License-Identifier: GPL-3.0-or-later
// stellhof-levels: checks, solves and measures level texts.
#include "levelgen.h"
#include "levelkit.h"
#include "solver/explore.h"

#include "levels/builtin.h"
#include "levels/generator.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace stellhof;
using namespace stellhof::tools;

namespace {

// Exit statuses: 0 done, 1 standard output could not be written, 2 a wrong
// command line or input that cannot be used (the reason on standard
// error), 3 the generator failed.
constexpr int Done = 0;
constexpr int WriteFailed = 1;
constexpr int Refused = 2;
constexpr int GeneratorFailed = 3;

const char* const Version = "stellhof-levels " STELLHOF_VERSION;

const char* const UsageText =
    "usage: stellhof-levels check [-v] [FILE]\n"
    "       stellhof-levels solve [FILE] [NUMBER...]\n"
    "       stellhof-levels stats [FILE]\n"
    "       stellhof-levels generate [--seed N] [--rounds N] [--threads N] [--only NAME[,NAME...] [--base FILE]]\n"
    "       stellhof-levels new [--jobs N] GROUP NUMBER\n"
    "       stellhof-levels --help | --version\n"
    "FILE is a UTF-8 level text of at most 1 MiB, - for standard input; without it the built-in text.\n"
    "A NUMBER is a case's number (digits only); a file whose name is all digits is given as ./NAME.\n"
    "stellhof-levels COMMAND --help tells more of a command.\n";

// One line on standard error; what came from outside is made printable.
void Say(const std::string& line) { std::cerr << "stellhof-levels: " << Printable(line) << '\n'; }

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string TextName(const std::optional<std::string>& path)
{
    return !path ? "the built-in text" : *path == "-" ? "standard input" : *path;
}

// The text of FILE; says why when it cannot be read.
std::optional<std::string> ReadOrSay(const std::string& path)
{
    std::string error;
    auto text = ReadLevelFile(path, error);
    if (!text)
        Say("cannot read " + TextName(path) + ": " + error);
    return text;
}

// Loads FILE or the built-in text; says why and answers false when the file
// cannot be read.
bool LoadCases(const std::optional<std::string>& path, TCaseList& cases)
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

// Says why standard output took no more, with the system's reason.
void SayWriteFailed()
{
    Say(std::string("cannot write standard output: ") + (errno ? std::strerror(errno) : "write error"));
}

// Writes text to standard output; on the first failed write says why and
// answers false, so that a command stops there.
bool Wrote(const std::string& text)
{
    errno = 0;
    std::cout << text << std::flush;
    if (std::cout)
        return true;
    SayWriteFailed();
    return false;
}

int Check(const std::optional<std::string>& path, bool vehicles)
{
    TCaseList cases;
    if (!LoadCases(path, cases))
        return Refused;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        std::string lines = CheckLine(static_cast<int>(i + 1), c) + '\n';
        if (vehicles)
            for (int k = 1; k <= c.VehicleCount; ++k)
                lines += VehicleLine(k, c.Vehicle(k)) + '\n';
        if (!Wrote(lines))
            return WriteFailed;
    }
    return Wrote("cases=" + std::to_string(cases.size()) + '\n') ? Done : WriteFailed;
}

// A case number given in digits, any number of them ("007" is case 7);
// 0 when it names no case of a text with count cases.
std::size_t CaseNumber(const std::string& digits, std::size_t count)
{
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc{} && end == digits.data() + digits.size() && n <= count ? n : 0;
}

int Solve(std::vector<std::string> words)
{
    // A first word that is not all digits is the file; every other word is
    // a case number.
    std::optional<std::string> path;
    if (!words.empty() && !IsNumber(words.front())) {
        path = words.front();
        words.erase(words.begin());
    }
    for (const std::string& word : words)
        if (!IsNumber(word)) {
            Say("solve: not a case number: " + word);
            std::cerr << "Try 'stellhof-levels solve --help' for more information.\n";
            return Refused;
        }
    TCaseList cases;
    if (!LoadCases(path, cases))
        return Refused;
    if (cases.empty()) {
        Say(TextName(path) + " holds no case");
        return Refused;
    }
    // Every number is checked before the first search starts.
    std::vector<std::size_t> numbers;
    for (const std::string& word : words) {
        const std::size_t n = CaseNumber(word, cases.size());
        if (n == 0) {
            Say("no case " + word + " in " + TextName(path) + ", which holds " + std::to_string(cases.size()));
            return Refused;
        }
        numbers.push_back(n);
    }
    if (numbers.empty())
        for (std::size_t n = 1; n <= cases.size(); ++n)
            numbers.push_back(n);
    for (const std::size_t n : numbers) {
        const TCase& c = cases[n - 1];
        if (!Wrote(SolveLine(static_cast<int>(n), c, tools::SolveCase(c)) + '\n'))
            return WriteFailed;
    }
    return Done;
}

int Stats(const std::optional<std::string>& path)
{
    TCaseList cases;
    if (!LoadCases(path, cases))
        return Refused;
    std::vector<GroupTally> groups;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        const CaseStats stats = Measure(c);
        const SolveReport way = tools::SolveCase(c);
        if (!Wrote(StatsLine(static_cast<int>(i + 1), c, stats, way) + '\n'))
            return WriteFailed;
        CountInGroup(groups, c, stats, way);
    }
    for (const GroupTally& g : groups)
        if (!Wrote(GroupLine(g) + '\n'))
            return WriteFailed;
    return Done;
}

// The seed's digits as a number from 0 to 2^64 - 1; says why not.
bool SeedFrom(const std::string& text, std::uint64_t& seed)
{
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (!IsNumber(text) || error != std::errc{} || end != text.data() + text.size()) {
        Say("--seed: not a number from 0 to 18446744073709551615: " + text);
        return false;
    }
    seed = n;
    return true;
}

int Generate(GeneratorOptions options, const std::optional<std::string>& basePath)
{
    if (basePath) {
        auto text = ReadOrSay(*basePath);
        if (!text)
            return Refused;
        options.Base = std::move(*text);
    }
    options.Progress = [](const std::string& line) { std::cerr << Printable(line) << std::endl; };
    try {
        if (!Wrote(GenerateLevelText(options)))
            return WriteFailed;
    } catch (const std::invalid_argument& e) {
        Say(e.what());
        return Refused;
    } catch (const std::exception& e) {
        Say(e.what());
        return GeneratorFailed;
    }
    return Done;
}

// The group's name as the game spells it, or -1 with the reason said.
int GroupOrSay(const std::string& name)
{
    const int group = PuzzleGroupByName(name);
    if (group < 0) {
        std::string names;
        for (const PuzzleGroup& g : PuzzleGroups)
            names += (names.empty() ? "" : ", ") + std::string(g.Name);
        Say("new: not a group (" + names + "): " + name);
    }
    return group;
}

// The puzzle number's digits as a number from 1 to MostPuzzleNumber; says why not.
bool PuzzleNumberFrom(const std::string& text, std::uint64_t& number)
{
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (!IsNumber(text) || error != std::errc{} || end != text.data() + text.size() || n < 1 || n > MostPuzzleNumber) {
        Say("new: not a puzzle number from 1 to " + std::to_string(MostPuzzleNumber) + ": " + text);
        return false;
    }
    number = n;
    return true;
}

// The threads' digits as a number from 1 to MostThreads; says why not.
bool JobsFrom(const std::string& text, int& jobs)
{
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (!IsNumber(text) || error != std::errc{} || end != text.data() + text.size() || n < 1 || n > MostThreads) {
        Say("new: --jobs: not a number of threads from 1 to " + std::to_string(MostThreads) + ": " + text);
        return false;
    }
    jobs = n;
    return true;
}

// The game's new puzzle of that group and number, as a level text.
int NewPuzzle(const std::string& groupName, const std::string& numberText, const std::string& jobsText)
{
    const int group = GroupOrSay(groupName);
    std::uint64_t number = 0;
    MakeOptions options;
    if (group < 0 || !PuzzleNumberFrom(numberText, number) || !JobsFrom(jobsText, options.Threads))
        return Refused;
    const std::optional<MadePuzzle> made = MakePuzzle(group, number, {}, {}, options);
    if (!made) {
        Say("new: the generator stopped without a puzzle");
        return GeneratorFailed;
    }
    return Wrote(made->LevelText) ? Done : WriteFailed;
}

// What reached standard output: everything, or the system's reason why not.
int Flushed(int status)
{
    if (status == WriteFailed)
        return status; // said already, where the write failed
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return status;
    SayWriteFailed();
    return WriteFailed;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Checks, solves and measures Stellhof level texts.", "stellhof-levels");
    app.set_version_flag("--version", Version);
    app.require_subcommand(1);

    bool vehicles = false;
    std::optional<std::string> checkFile;
    CLI::App* check = app.add_subcommand("check", "one line per valid case, and cases=N");
    check->add_flag("-v,--vehicles", vehicles, "a line for each vehicle too");
    check->add_option("FILE", checkFile, "the level text (- for standard input)");

    std::vector<std::string> solveWords;
    CLI::App* solve = app.add_subcommand("solve", "the search's way for every case or each numbered one");
    // A positional's name is one word in every CLI11 from 2.1 on; the
    // words it takes are named in its type.
    solve->add_option("FILE", solveWords, "the level text (- for standard input), then case numbers")
        ->type_name("[NUMBER...]");

    std::optional<std::string> statsFile;
    CLI::App* stats = app.add_subcommand("stats", "fewest moves, steps, reachable positions per case");
    stats->add_option("FILE", statsFile, "the level text (- for standard input)");

    GeneratorOptions options;
    std::optional<std::string> basePath;
    CLI::App* generate = app.add_subcommand("generate", "makes the built-in level text anew and prints it");
    // The seed is read here, not by CLI11, which takes -1 and numbers beyond
    // 64 bits without a word.
    std::string seedText = std::to_string(options.Seed);
    generate->add_option("--seed", seedText, "the seed of every climb, 0 to 18446744073709551615")
        ->type_name("N")
        ->capture_default_str();
    generate->add_option("--rounds", options.HardRounds, "rounds of each climb")
        ->check(CLI::Range(1, MaxHardRounds))
        ->capture_default_str();
    generate->add_option("--threads", options.Threads, "climbs at a time (the result does not depend on it)")
        ->check(CLI::Range(1, MaxThreads))
        ->capture_default_str();
    CLI::Option* only =
        generate->add_option("--only", options.Only, "makes the named cases alone")->delimiter(',')->type_name("NAMES");
    generate->add_option("--base", basePath, "where the other cases come from (default: the built-in text)")
        ->needs(only)
        ->type_name("FILE");
    std::string newGroup;
    std::string newNumber;
    CLI::App* makeNew = app.add_subcommand("new", "prints the game's new puzzle of a group and number");
    // Both read here, so that a wrong word gets this tool's own refusal.
    makeNew->add_option("GROUP", newGroup, "Anfänger, Schüler, Lehrling, Meister or Experte")->required();
    makeNew->add_option("NUMBER", newNumber, "the puzzle's number, 1 to " + std::to_string(MostPuzzleNumber))
        ->required();
    std::string newJobs = std::to_string(DefaultThreads());
    makeNew
        ->add_option("-j,--jobs", newJobs,
                     "threads that climb, 1 to " + std::to_string(MostThreads) + " (the puzzle does not depend on it)")
        ->type_name("N")
        ->capture_default_str();
    for (CLI::App* command : {check, solve, stats, generate, makeNew})
        command->fallthrough(false);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The usage of every command, or one command's own help.
        std::cout << (app.get_subcommands().empty() ? std::string(UsageText) : app.help());
        return Flushed(Done);
    } catch (const CLI::CallForVersion&) {
        std::cout << Version << '\n';
        return Flushed(Done);
    } catch (const CLI::ParseError& e) {
        const bool unknownCommand = argc > 1 && argv[1][0] != '-' && app.get_subcommands().empty();
        Say(unknownCommand ? std::string("unknown command: ") + argv[1] : e.what());
        std::cerr << "Try 'stellhof-levels --help' for more information.\n";
        return Refused;
    }

    int status = Refused;
    if (check->parsed())
        status = Check(checkFile, vehicles);
    else if (solve->parsed())
        status = Solve(solveWords);
    else if (stats->parsed())
        status = Stats(statsFile);
    else if (generate->parsed())
        status = SeedFrom(seedText, options.Seed) ? Generate(options, basePath) : Refused;
    else if (makeNew->parsed())
        status = NewPuzzle(newGroup, newNumber, newJobs);
    return Flushed(status);
}
