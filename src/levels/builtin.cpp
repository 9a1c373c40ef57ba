// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/builtin.h"

#include "levels/builtin_data.h"

namespace stellhof {

// Supplies level text as separate lines for the parser, taken from the compiled-in data or from a
// text the caller passes in.
std::string_view BuiltinLevelText() { return {BuiltinLevelData, BuiltinLevelSize}; }

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        // Dropping the break too means "a\n" gives one line, while "a\n\nb" gives three, the
        // middle one empty.
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> BuiltinCaseLines() { return SplitLines(BuiltinLevelText()); }

} // namespace stellhof
