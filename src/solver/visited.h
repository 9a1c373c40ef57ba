// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid.h"
#include "solver/vertex.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stellhof {

// Names a position of one case: per vehicle the column (horizontal) or row
// (vertical) of its first cell as "A".."F", a blank once it has left.
// Unused characters are 0 so that keys compare as fixed 16-byte values.
struct StateKeyValue {
    std::array<char, MaxVehicles> Chars{};
    std::uint8_t Length = 0;

    std::string_view Text() const { return {Chars.data(), Length}; }
    friend bool operator==(const StateKeyValue&, const StateKeyValue&) = default;
};

StateKeyValue StateKey(const SearchCase& sc, const Grid& grid);

// |h| mod 100000 of h = 4h + (code - 64) over the key, in wrapping 32 bits.
std::int32_t KeyHash(std::string_view key);
// The same from the wrapping sum h itself, which a search keeps up to date
// from parent to child instead of reading the key again.
inline std::int32_t KeyHashOfSum(std::uint32_t h)
{
    const std::int32_t r = static_cast<std::int32_t>(h) % 100000;
    return r < 0 ? -r : r;
}

// A key in 48 bits, three per character: 0 past its end, 1 to 6 for "A" to
// "F", 7 for a blank. Keys hold no other characters.
using PackedKey = std::uint64_t;
PackedKey PackKey(const StateKeyValue& key);

// Open addressing with linear probing from KeyHash. The table grows when
// it is seven eighths full, so it never fills up: a seen position is never
// taken as new, and probing stays short. Each slot carries the number of
// the search that wrote it, so Clear forgets every key without touching
// the memory: a search reuses the table of the one before.
class VisitedTable {
public:
    static constexpr std::size_t DefaultSlots = 100000;

    explicit VisitedTable(std::size_t slots = DefaultSlots);

    // Empties the table and gives it its first size again.
    void Clear();

    // True when the packed key (with its KeyHash) was new and is now stored.
    bool AddPacked(PackedKey key, std::int32_t keyHash);

    std::size_t Count() const { return Count_; }
    std::size_t Capacity() const { return Slots_.size(); }
    // The memory the table holds, in slots (at least Capacity()).
    std::size_t Reserved() const { return Slots_.capacity(); }
    // Slot that holds the key, or Capacity() when it is not stored: the
    // probing order is the table's contract, which its tests check.
    std::size_t SlotOf(const StateKeyValue& key) const;

private:
    // A slot: the packed key in the low 48 bits, its search's stamp above.
    using Slot = std::uint64_t;
    static constexpr int StampShift = 48;

    Slot Stamped(PackedKey key) const { return key | Slot{Stamp_} << StampShift; }
    bool IsEmpty(Slot slot) const { return slot >> StampShift != Stamp_; }
    std::size_t Home(PackedKey key, std::int32_t keyHash) const;
    std::size_t Next(std::size_t i) const { return i + 1 == Slots_.size() ? 0 : i + 1; }
    void Grow();

    std::vector<Slot> Slots_;
    std::size_t FirstSize_;
    std::size_t Count_ = 0;
    std::uint16_t Stamp_ = 1; // zeroed memory is empty for every stamp but 0
};

} // namespace stellhof
