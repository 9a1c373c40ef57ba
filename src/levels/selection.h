// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace stellhof {

// The group of a case: its name up to the first "-", or the whole name.
std::string GroupName(std::string_view caseName);

// A level entry: the case number in two digits, then the case name.
std::string LevelEntry(int caseNo, std::string_view caseName);

// The case number of a level entry: its first two characters.
int EntryNumber(std::string_view entry);

// Whether two group names are equal but for the case of their Latin
// letters ("Über" and "über" are one group).
bool SameGroup(std::string_view a, std::string_view b);

} // namespace stellhof
