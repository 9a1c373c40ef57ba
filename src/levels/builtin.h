// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// The level text compiled into the program.
std::string_view BuiltinLevelText();

// Lines of a text; a final line break ends the last line, "\r\n" counts as one.
std::vector<std::string> SplitLines(std::string_view text);

// The lines of the built-in level text, as they reach the parser.
std::vector<std::string> BuiltinCaseLines();

} // namespace stellhof
