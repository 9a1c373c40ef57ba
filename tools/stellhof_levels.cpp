// stellhof-levels: checks, solves and measures level texts.
#include "levelkit.h"

#include "levels/builtin.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

using namespace stellhof;
using namespace stellhof::tools;

namespace {

int Usage()
{
    std::cerr << "usage: stellhof-levels check [-v] [FILE]\n"
                 "       stellhof-levels solve [FILE] [NUMBER...]\n"
                 "FILE is a UTF-8 level text, - for standard input; without it the built-in text.\n";
    return 1;
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Loads FILE or the built-in text; prints the error and answers false when
// the file cannot be read.
bool LoadCases(const std::string* path, TCaseList& cases)
{
    if (!path) {
        cases.LoadCases(BuiltinCaseLines());
        return true;
    }
    const auto text = ReadLevelFile(*path);
    if (!text) {
        std::cerr << "stellhof-levels: cannot read " << *path << '\n';
        return false;
    }
    cases = ParseLevelText(*text);
    return true;
}

int Check(const std::vector<std::string>& args)
{
    bool verbose = false;
    const std::string* path = nullptr;
    for (const std::string& arg : args) {
        if (arg == "-v")
            verbose = true;
        else if (!path)
            path = &arg;
        else
            return Usage();
    }
    TCaseList cases;
    if (!LoadCases(path, cases))
        return 2;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        std::cout << CheckLine(static_cast<int>(i + 1), c) << '\n';
        if (verbose)
            for (int k = 1; k <= c.VehicleCount; ++k)
                std::cout << VehicleLine(k, c.Vehicle(k)) << '\n';
    }
    std::cout << "cases=" << cases.size() << '\n';
    return 0;
}

int SolveCommand(const std::vector<std::string>& args)
{
    const std::string* path = nullptr;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (IsNumber(args[i]))
            numbers.push_back(std::stoi(args[i]));
        else if (i == 0)
            path = &args[i];
        else
            return Usage();
    }
    TCaseList cases;
    if (!LoadCases(path, cases))
        return 2;
    if (numbers.empty())
        for (std::size_t i = 1; i <= cases.size(); ++i)
            numbers.push_back(static_cast<int>(i));
    for (const int n : numbers) {
        if (n < 1 || static_cast<std::size_t>(n) > cases.size()) {
            std::cerr << "stellhof-levels: no case " << n << '\n';
            return 1;
        }
        const TCase& c = cases[static_cast<std::size_t>(n - 1)];
        std::cout << SolveLine(n, c, SolveCase(c)) << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check")
        return Check(args);
    if (command == "solve")
        return SolveCommand(args);
    return Usage();
}
