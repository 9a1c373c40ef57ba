// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/explore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace stellhof {

// A map from position to index that forgets everything at once: a new
// search stamps its slots anew instead of clearing them. A slot is one
// word (the position, its index and the stamp), so that a look-up touches
// one place in memory.
class VisitTable {
public:
    static constexpr int StateBits = 39; // 13 vehicles of 3 bits
    static constexpr int ValueBits = 19;
    static constexpr std::uint64_t StateMask = (std::uint64_t{1} << StateBits) - 1;
    static constexpr std::uint64_t ValueMask = (std::uint64_t{1} << ValueBits) - 1;
    static constexpr std::uint64_t Stamps = std::uint64_t{1} << (64 - StateBits - ValueBits);

    void Reset()
    {
        if (++Stamp_ == Stamps) {
            std::fill(Slots_.begin(), Slots_.end(), 0);
            Stamp_ = 1;
        }
        Count_ = 0;
    }
    // The index of s, or value inserted for it; second is true when inserted.
    std::pair<std::int32_t, bool> Insert(State s, std::int32_t value)
    {
        if ((Count_ + 1) * 2 > Slots_.size())
            Grow();
        const std::size_t mask = Slots_.size() - 1;
        for (std::size_t i = Hash(s) & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = Slots_[i];
            if (slot >> (StateBits + ValueBits) != Stamp_) {
                Slots_[i] = s | static_cast<std::uint64_t>(value) << StateBits | Stamp_ << (StateBits + ValueBits);
                ++Count_;
                return {value, true};
            }
            if ((slot & StateMask) == s)
                return {static_cast<std::int32_t>(slot >> StateBits & ValueMask), false};
        }
    }

private:
    static std::size_t Hash(State s) { return StateHash(s); }
    void Grow()
    {
        const std::vector<std::uint64_t> slots = std::move(Slots_);
        const std::uint64_t stamp = Stamp_;
        Slots_.assign(std::max<std::size_t>(slots.size() * 2, 1 << 12), 0);
        Stamp_ = 1;
        Count_ = 0;
        for (const std::uint64_t slot : slots)
            if (slot >> (StateBits + ValueBits) == stamp)
                Insert(slot & StateMask, static_cast<std::int32_t>(slot >> StateBits & ValueMask));
    }
    std::vector<std::uint64_t> Slots_;
    std::uint64_t Stamp_ = 1;
    std::size_t Count_ = 0;
};

} // namespace stellhof
