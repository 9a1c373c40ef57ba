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

// Open addressing with linear probing from KeyHash. The table grows when
// it is seven eighths full, so it never fills up: a seen position is never
// taken as new, and probing stays short.
class VisitedTable {
public:
    static constexpr std::size_t DefaultSlots = 100000;

    explicit VisitedTable(std::size_t slots = DefaultSlots);

    // True when the key was new and is now stored.
    bool AddVisited(const StateKeyValue& key);

    std::size_t Count() const { return Count_; }
    std::size_t Capacity() const { return Slots_.size(); }
    // Slot that holds the key, or Capacity() when it is not stored.
    std::size_t SlotOf(const StateKeyValue& key) const;

private:
    using Slot = std::array<char, MaxVehicles>;
    static bool IsEmpty(const Slot& slot) { return slot[0] == 0; }
    std::size_t Home(const Slot& key, std::uint8_t length) const;
    static std::uint8_t LengthOf(const Slot& slot);
    void Grow();

    std::vector<Slot> Slots_;
    std::size_t Count_ = 0;
};

} // namespace stellhof
