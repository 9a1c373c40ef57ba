// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing alone, fast enough to try many inputs a second.
#include "levelkit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace stellhof;
    const TCaseList cases = tools::ParseLevelText({reinterpret_cast<const char*>(data), size});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        (void)tools::CheckLine(static_cast<int>(i + 1), c);
        for (int k = 1; k <= c.VehicleCount; ++k)
            (void)tools::VehicleLine(k, c.Vehicle(k));
    }
    return 0;
}
