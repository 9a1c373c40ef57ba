// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/builtin.h"
#include "levels/parser.h"

#include <stdexcept>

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
            for (const std::string& line : CaseLinesOf(BuiltinLevelText(), name))
                text += line + '\n';
        return ParseLevelText(text);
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

inline TCaseList Parse(std::string_view text) { return ParseLevelText(text); }

} // namespace stellhof::test
