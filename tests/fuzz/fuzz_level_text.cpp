// SPDX-License-Identifier: GPL-3.0-or-later
// Parses arbitrary bytes as level text and solves every case it yields.
#include "levelkit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const stellhof::TCaseList cases = stellhof::tools::ParseLevelText(text);
    for (const stellhof::TCase& c : cases.Items) {
        const auto report = stellhof::tools::SolveCase(c);
        (void)stellhof::tools::SolveLine(1, c, report);
        (void)stellhof::tools::CheckLine(1, c);
    }
    return 0;
}
