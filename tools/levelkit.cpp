// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelkit.h"

#include "levels/builtin.h"
#include "levels/parser.h"
#include "levels/selection.h"
#include "solver/compaction.h"
#include "solver/explore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace stellhof::tools {

// The bytes gather in a local string that moves into result only at end of file, so a read error
// or an oversized text yields nothing rather than a truncated text. error is written on failure
// only.
std::optional<std::string> ReadLevelFile(const std::string& path, std::string& error)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    std::optional<std::string> result;
    try {
        std::vector<char> buffer(std::size_t{64} * 1024);
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            // A signal can interrupt read before any byte arrives; nothing is lost by asking
            // again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = std::strerror(errno);
                break;
            }
            if (n == 0) {
                result = std::move(text);
                break;
            }
            // Tested before appending, so text never grows past the limit, even from a pipe whose
            // length is unknown beforehand. Exactly MaxLevelFileBytes still passes.
            if (text.size() + static_cast<std::size_t>(n) > MaxLevelFileBytes) {
                error = "larger than " + std::to_string(MaxLevelFileBytes / 1024) + " KiB, too large for a level text";
                break;
            }
            text.append(buffer.data(), static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that control still reaches the close below and the caller gets a reason
        // like any other.
        error = std::strerror(ENOMEM);
        result.reset();
    }
    // Standard input was not opened here, so it stays open.
    if (!standardInput)
        ::close(fd);
    // A byte order mark is no part of the first line.
    if (result && result->starts_with("\xEF\xBB\xBF"))
        result->erase(0, 3);
    return result;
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

std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Two lower-case digits for each byte: 0x1B gives 1 and 11, written as \x1b.
    auto escape = [&out](unsigned char byte) {
        static const char hex[] = "0123456789abcdef";
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and
        // have every umlaut escaped.
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 writes C1 controls as C2 followed by 80 to 9F; C2 A7, a section sign, is left
        // alone. The length test keeps a C2 at the very end from reading past the text.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F; // U+0080 to U+009F
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (c1) {
            escape(byte);
            // Steps over the second byte too; otherwise the next round would copy it out raw.
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}

// The width is a minimum: 7 becomes "07", 100 stays "100".
static std::string TwoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string CheckLine(int caseNo, const TCase& c)
{
    std::ostringstream line;
    line << TwoDigits(caseNo) << ' ' << Printable(c.CaseName) << " vehicles=" << c.VehicleCount
         << " target=" << c.Target << " exit=" << ExitLetter(c.ExitDir) << " goal=" << c.GoalCol << ',' << c.GoalRow;
    return line.str();
}

std::string VehicleLine(int k, const Tvehicle& v)
{
    char color[8];
    // The mask leaves at most six digits, which fit the buffer with their terminator: 0x1FF8000
    // prints as FF8000.
    std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(v.Color & 0xFFFFFFu));
    std::ostringstream line;
    line << "  " << k << " col=" << v.Col << " row=" << v.Row << " dir=" << int{v.Dir} << " size=" << int{v.Size}
         << " color=" << color;
    return line.str();
}

std::string SolveLine(int caseNo, const TCase& c, const SolveReport& report)
{
    std::ostringstream line;
    // A "+" after keys marks a search that hit its limit, so found=0 beside it does not prove the
    // case unsolvable.
    line << TwoDigits(caseNo) << ' ' << Printable(c.CaseName) << " found=" << (report.Found ? 1 : 0)
         << " steps=" << report.Stats.Steps << " expanded=" << report.Stats.Expanded << " keys=" << report.Stats.Keys
         << (report.Stats.Limited ? "+" : "") << " search=" << JoinMoves(report.Search)
         << " moves=" << JoinMoves(report.Moves);
    return line.str();
}

std::string StatsLine(int caseNo, const TCase& c, const CaseStats& stats, const SolveReport& way)
{
    // The moves come from stats and the steps from way, so both must have succeeded. CountInGroup
    // uses the same condition, so a case printed as "none" adds nothing to its group's median.
    const bool solvable = stats.Moves >= 0 && way.Found;
    std::ostringstream line;
    line << TwoDigits(caseNo) << ' ' << Printable(c.CaseName);
    if (solvable)
        line << " moves=" << stats.Moves << " steps=" << way.Stats.Steps;
    else
        line << " moves=none steps=none";
    line << " reachable=" << stats.Reachable << (stats.Complete ? "" : "+") << " maxsteps=" << stats.MostSteps;
    return line.str();
}

// Taken by value because sorting must not reorder the caller's list. For 9, 4, 3, 6 the sorted
// middle pair is 4 and 6, giving 5; dividing by 2.0 keeps halves.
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
    // Median answers 0 for an empty list, which would read like a real result, so that case is
    // caught first.
    if (values.empty())
        return "none";
    std::ostringstream text;
    text << Median(values);
    return text.str();
}

// Groups stand in the order of their first case and keep that case's spelling of the name.
void CountInGroup(std::vector<GroupTally>& groups, const TCase& c, const CaseStats& stats, const SolveReport& way)
{
    const std::string name = GroupName(c.CaseName);
    auto known =
        std::find_if(groups.begin(), groups.end(), [&](const GroupTally& g) { return SameGroup(g.Name, name); });
    // The reference holds only until groups grows again, so it must not outlive this call.
    GroupTally& group = known == groups.end() ? groups.emplace_back(GroupTally{name, 0, {}}) : *known;
    ++group.Cases;
    if (stats.Moves >= 0 && way.Found)
        group.Moves.push_back(stats.Moves);
}

// Three cases of which two were solved, in 12 and 15 moves, give cases=3 median=13.5.
std::string GroupLine(const GroupTally& group)
{
    return "group=" + Printable(group.Name) + " cases=" + std::to_string(group.Cases) +
           " median=" + MedianText(group.Moves);
}

} // namespace stellhof::tools
