// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// The most rounds and threads a generator takes: a case with a wanted
// difficulty climbs four times the rounds, which an int must hold, and more
// threads than cases do nothing.
constexpr int MaxHardRounds = 100'000'000;
constexpr int MaxThreads = 256;

struct GeneratorOptions {
    std::uint64_t Seed = 1;
    // Hill-climbing rounds for each case that is made as hard as possible,
    // 1 to MaxHardRounds.
    int HardRounds = 200000;
    int Threads = 2; // 1 to MaxThreads
    // Makes only the named cases, reporting every step of their climbs, and
    // copies the other cases' lines from Base, a level text (none: the
    // built-in text; an empty text holds no case).
    std::vector<std::string> Only;
    std::optional<std::string> Base;
    std::function<void(const std::string&)> Progress;
};

// Makes the whole built-in level text. Deterministic for given options
// (apart from Threads, which only changes the speed). Throws
// std::invalid_argument for options out of range, an unplanned name or a
// base text without a case it must copy.
std::string GenerateLevelText(const GeneratorOptions& options);

} // namespace stellhof::tools
