// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/parser.h"
#include "model/moves.h"
#include "model/tcase.h"
#include "solver/compaction.h"
#include "solver/explore.h"
#include "solver/search.h"

#include <optional>
#include <string>
#include <vector>

namespace stellhof::tools {

// A level text is small (99 cases of 17 lines); a larger file is refused
// before it can take much memory.
constexpr std::size_t MaxLevelFileBytes = std::size_t{1024} * 1024;

// The text of a level file ("-" for standard input) without a leading byte
// order mark, or nothing when it cannot be read (or is larger than
// MaxLevelFileBytes); error then says why, as the system words it.
std::optional<std::string> ReadLevelFile(const std::string& path, std::string& error);

using stellhof::CaseLinesOf;
using stellhof::ParseLevelText;

// A name from a level text as it may go to a terminal: control characters
// (C0, DEL and C1) written as \xHH, so that no name can move the cursor,
// clear the screen or set the window's title.
std::string Printable(std::string_view text);

char ExitLetter(std::uint8_t exitDir);
std::string JoinMoves(const MoveList& moves);

// "NN NAME vehicles=V target=T exit=X goal=C,R"
std::string CheckLine(int caseNo, const TCase& c);
// "  K col=C row=R dir=D size=S color=XXXXXX"
std::string VehicleLine(int k, const Tvehicle& v);

using stellhof::SolveReport;

// Arbitrary level text can describe boards with hundreds of millions of
// positions; the tool gives up on a case after this many keys ("keys=N+").
constexpr std::size_t SolveKeyLimit = 1'000'000;

// The case searched and its way compacted, giving up at the tool's limit.
inline SolveReport SolveCase(const TCase& c, std::size_t keyLimit = SolveKeyLimit, SearchWorkspace* workspace = nullptr)
{
    return stellhof::SolveCase(c, keyLimit, workspace);
}
std::string SolveLine(int caseNo, const TCase& c, const SolveReport& report);

// "NN NAME moves=M steps=S reachable=R maxsteps=X"; moves and steps are
// "none" for a case without a solution.
std::string StatsLine(int caseNo, const TCase& c, const CaseStats& stats, const SolveReport& way);
// The median of a group's moves: the middle value, or the mean of the two;
// "none" for a group without values.
double Median(std::vector<int> values);
std::string MedianText(const std::vector<int>& values);

// The cases of one group as stats counts them: all of them, and the fewest
// moves of those the search solved (not of one it gave up on).
struct GroupTally {
    std::string Name;
    std::size_t Cases = 0;
    std::vector<int> Moves;
};
void CountInGroup(std::vector<GroupTally>& groups, const TCase& c, const CaseStats& stats, const SolveReport& way);
// "group=NAME cases=N median=M"
std::string GroupLine(const GroupTally& group);

} // namespace stellhof::tools
