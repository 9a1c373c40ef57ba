// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace stellhof {

// A number from low to high, both included, drawn from a 64-bit engine the
// same way with every C++ library and on every architecture. The standard
// leaves std::uniform_int_distribution's way to each library; this is the
// one libstdc++ takes where it has 128-bit integers (a multiplication whose
// high half is the number, with Lemire's rejection of the few products that
// would favour some numbers), so the level set generated with it is
// generated again anywhere.
template <typename Engine> std::uint64_t DrawBetween(Engine& random, std::uint64_t low, std::uint64_t high)
{
    static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                  "an engine of 64 full bits");
    const std::uint64_t range = high - low + 1;
    // The 128-bit product of two 64-bit numbers, from 32-bit halves.
    const auto multiply = [](std::uint64_t a, std::uint64_t b, std::uint64_t& lowHalf) {
        const std::uint64_t aLow = a & 0xFFFFFFFFu;
        const std::uint64_t aHigh = a >> 32;
        const std::uint64_t bLow = b & 0xFFFFFFFFu;
        const std::uint64_t bHigh = b >> 32;
        const std::uint64_t lowLow = aLow * bLow;
        const std::uint64_t middle = aHigh * bLow + (lowLow >> 32);
        const std::uint64_t middle2 = aLow * bHigh + (middle & 0xFFFFFFFFu);
        lowHalf = (middle2 << 32) | (lowLow & 0xFFFFFFFFu);
        return aHigh * bHigh + (middle >> 32) + (middle2 >> 32);
    };
    std::uint64_t lowHalf = 0;
    std::uint64_t highHalf = multiply(random(), range, lowHalf);
    if (lowHalf < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (lowHalf < threshold)
            highHalf = multiply(random(), range, lowHalf);
    }
    return low + highHalf;
}

// As DrawBetween, for an int range.
template <typename Engine> int DrawInt(Engine& random, int low, int high)
{
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(DrawBetween(random, 0, static_cast<std::uint64_t>(high - low))));
}

} // namespace stellhof
