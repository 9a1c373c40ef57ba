// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levelkit.h"
#include "levels/builtin.h"

#include <string>
#include <string_view>

namespace stellhof::test {

// The five cases of the level set written out by hand, as the built-in text
// holds them.
inline const TCaseList& WrittenOut()
{
    static const TCaseList cases = [] {
        std::string text;
        for (const char* name : {"Anfänger-1", "Anfänger-5", "Anfänger-8", "Lehrling-7", "Lehrling-10"})
            for (const std::string& line : tools::CaseLinesOf(BuiltinLevelText(), name))
                text += line + '\n';
        return tools::ParseLevelText(text);
    }();
    return cases;
}

inline const TCase& Fixture(std::string_view name)
{
    for (const TCase& c : WrittenOut().Items)
        if (c.CaseName == name)
            return c;
    throw std::runtime_error("no fixture " + std::string(name));
}

inline TCaseList Parse(std::string_view text) { return tools::ParseLevelText(text); }

} // namespace stellhof::test
