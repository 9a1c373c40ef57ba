#pragma once

#include "model/tcase.h"
#include "play/moves.h"
#include "solver/search.h"

#include <optional>
#include <string>
#include <vector>

namespace stellhof::tools {

// The bytes of a level file ("-" for standard input), or nothing when it
// cannot be read.
std::optional<std::string> ReadLevelFile(const std::string& path);

TCaseList ParseLevelText(std::string_view text);

char ExitLetter(std::uint8_t exitDir);
std::string JoinMoves(const MoveList& moves);

// "NN NAME vehicles=V target=T exit=X goal=C,R"
std::string CheckLine(int caseNo, const TCase& c);
// "  K col=C row=R dir=D size=S color=XXXXXX"
std::string VehicleLine(int k, const Tvehicle& v);

struct SolveReport {
    bool Found = false;
    SearchStats Stats;
    MoveList Search; // merged steps of the way
    MoveList Moves;  // after compaction
};

// Arbitrary level text can describe boards with hundreds of millions of
// positions; the tool gives up on a case after this many keys ("keys=N+").
constexpr std::size_t SolveKeyLimit = 1'000'000;

// Searches the case from its start layout and compacts the way found.
SolveReport SolveCase(const TCase& c);
std::string SolveLine(int caseNo, const TCase& c, const SolveReport& report);

struct CaseStats;
// "NN NAME moves=M steps=S reachable=R maxsteps=X"
std::string StatsLine(int caseNo, const TCase& c, const CaseStats& stats, int steps);
// The median of a group's moves: the middle value, or the mean of the two.
double Median(std::vector<int> values);
std::string MedianText(const std::vector<int>& values);

} // namespace stellhof::tools
