#pragma once

#include "levelkit.h"

#include <string>
#include <string_view>

namespace stellhof::test {

// The five fully written-out cases of the level set.
inline const TCaseList& WrittenOut()
{
    static const TCaseList cases = [] {
        std::string error;
        const auto text = tools::ReadLevelFile(std::string(STELLHOF_FIXTURES) + "/written_out.txt", error);
        return tools::ParseLevelText(text.value_or(""));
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
