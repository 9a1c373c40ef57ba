#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stellhof::tools {

// One case of the built-in set as it is planned: what the table of cases
// fixes, how it is spelled, and how hard it should be.
struct CasePlan {
    const char* Name;
    int Vehicles;
    int Target;     // vehicle number of the target
    char Exit;      // 'R' or 'U'
    int TargetLine; // row (exit right) or column (exit up), 1-based
    const char* Keyword;
    bool Capitals;
    int Moves;       // wanted fewest vehicle moves; 0 for as hard as found
    bool WrittenOut; // written by hand: its lines are the built-in text's
    // The --seed whose climb makes this case, where the common seed's climb
    // falls short or takes too long; 0 for the common seed.
    std::uint64_t Seed = 0;
};

const std::vector<CasePlan>& BuiltinPlan();

struct GeneratorOptions {
    std::uint64_t Seed = 1;
    // Hill-climbing rounds for each case that is made as hard as possible.
    int HardRounds = 200000;
    int Threads = 2;
    // Makes only the named cases, reporting every step of their climbs, and
    // copies the other cases' lines from Base, a level text (empty: the
    // built-in text).
    std::vector<std::string> Only;
    std::string Base;
    std::function<void(const std::string&)> Progress;
};

// Makes the whole built-in level text. Deterministic for given options
// (apart from Threads, which only changes the speed).
std::string GenerateLevelText(const GeneratorOptions& options);

} // namespace stellhof::tools
