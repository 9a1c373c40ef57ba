// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/selection.h"

#include "levels/utf8.h"

namespace stellhof {

// Derives group names from case names, and builds and reads back list entries whose leading
// two-digit number leads to the case.
std::string GroupName(std::string_view caseName) { return std::string(caseName.substr(0, caseName.find('-'))); }

std::string LevelEntry(int caseNo, std::string_view caseName)
{
    std::string entry = caseNo < 10 ? "0" : "";
    entry += std::to_string(caseNo);
    entry += caseName;
    return entry;
}

int EntryNumber(std::string_view entry)
{
    int number = 0;
    for (std::size_t i = 0; i < 2 && i < entry.size(); ++i) {
        // Callers take 0 as "no case", since numbers start at 1; "07" gives 7.
        if (entry[i] < '0' || entry[i] > '9')
            return 0;
        number = number * 10 + (entry[i] - '0');
    }
    return number;
}

bool SameGroup(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

} // namespace stellhof
