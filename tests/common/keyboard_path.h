// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arrow keys that walk the keyboard from one vehicle to another.

#include "play/rules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stellhof::test {

// The shortest run of arrows (direction codes) from vehicle from to
// vehicle k; empty where the arrows never reach k (or k is from).
inline std::vector<std::uint8_t> KeysTo(const TCase& board, std::int32_t from, std::int32_t k)
{
    std::vector<std::int32_t> came(17, -1);
    std::vector<std::uint8_t> by(17, 0);
    std::vector<std::int32_t> queue{from};
    came[static_cast<std::size_t>(from)] = from;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (std::uint8_t dir = DirLeft; dir <= DirDown; ++dir) {
            const std::int32_t next = NearestVehicle(board, queue[i], dir);
            if (next != 0 && came[static_cast<std::size_t>(next)] < 0) {
                came[static_cast<std::size_t>(next)] = queue[i];
                by[static_cast<std::size_t>(next)] = dir;
                queue.push_back(next);
            }
        }
    std::vector<std::uint8_t> keys;
    for (std::int32_t at = k; at != from; at = came[static_cast<std::size_t>(at)]) {
        if (came[static_cast<std::size_t>(at)] < 0)
            return {};
        keys.insert(keys.begin(), by[static_cast<std::size_t>(at)]);
    }
    return keys;
}

} // namespace stellhof::test
