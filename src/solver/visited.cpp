// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/visited.h"

#include <algorithm>
#include <cassert>

namespace stellhof {

StateKeyValue StateKey(const SearchCase& sc, const Grid& grid)
{
    StateKeyValue key;
    key.Length = static_cast<std::uint8_t>(std::min(sc.VehicleCount + 1, MaxVehicles));
    for (std::size_t i = 0; i < key.Length; ++i)
        key.Chars[i] = ' ';
    for (int i = 0; i < BoardCells * BoardCells; ++i) {
        const std::uint8_t n = grid.Cells[static_cast<std::size_t>(i)];
        if (n == 0 || n > key.Length || key.Chars[n - 1u] != ' ')
            continue;
        const int coordinate = IsHorizontal(sc.Dir[n]) ? i / BoardCells + 1 : i % BoardCells + 1;
        key.Chars[n - 1u] = static_cast<char>(64 + coordinate);
    }
    return key;
}

std::int32_t KeyHash(std::string_view key)
{
    std::uint32_t h = 0; // unsigned, so that the wrap-around is defined
    for (const char c : key)
        h = 4u * h + static_cast<std::uint32_t>(static_cast<unsigned char>(c) - 64);
    return KeyHashOfSum(h);
}

PackedKey PackKey(const StateKeyValue& key)
{
    PackedKey packed = 0;
    for (std::size_t i = 0; i < key.Length; ++i) {
        const char c = key.Chars[i];
        assert(c == ' ' || (c >= 'A' && c <= 'F'));
        const PackedKey code = c == ' ' ? 7 : static_cast<PackedKey>(c - 'A' + 1);
        packed |= code << (3 * i);
    }
    return packed;
}

namespace {

// KeyHash of a packed key: its characters read back in order.
std::int32_t KeyHashOfPacked(PackedKey key)
{
    std::uint32_t h = 0;
    for (; key != 0; key >>= 3) {
        const auto code = static_cast<std::uint32_t>(key & 7u);
        const std::uint32_t c = code == 7 ? ' ' : 'A' + code - 1;
        h = 4u * h + (c - 64);
    }
    return KeyHashOfSum(h);
}

} // namespace

VisitedTable::VisitedTable(std::size_t slots) : Slots_(slots == 0 ? 1 : slots), FirstSize_(Slots_.size()) {}

void VisitedTable::Clear()
{
    Count_ = 0;
    if (Slots_.size() != FirstSize_) {
        // A grown table starts small again and gives its memory back.
        std::vector<Slot>(FirstSize_, 0).swap(Slots_);
        Stamp_ = 1;
    } else if (++Stamp_ == 0) {
        // Every stamp has been used: now the memory must be cleared.
        std::fill(Slots_.begin(), Slots_.end(), 0);
        Stamp_ = 1;
    }
}

std::size_t VisitedTable::Home(PackedKey key, std::int32_t keyHash) const
{
    if (Slots_.size() <= DefaultSlots)
        return static_cast<std::size_t>(keyHash) % Slots_.size();
    // KeyHash only spans 100,000 homes; a grown table spreads keys over all
    // of its slots instead.
    std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
    return static_cast<std::size_t>(h % Slots_.size());
}

std::size_t VisitedTable::SlotOf(const StateKeyValue& key) const
{
    const PackedKey packed = PackKey(key);
    const Slot wanted = Stamped(packed);
    const std::size_t home = Home(packed, KeyHash(key.Text()));
    std::size_t i = home;
    do {
        if (IsEmpty(Slots_[i]))
            break;
        if (Slots_[i] == wanted)
            return i;
        i = Next(i);
    } while (i != home);
    return Slots_.size();
}

bool VisitedTable::AddPacked(PackedKey key, std::int32_t keyHash)
{
    const Slot wanted = Stamped(key);
    std::size_t i = Home(key, keyHash);
    while (!IsEmpty(Slots_[i])) {
        if (Slots_[i] == wanted)
            return false;
        i = Next(i);
    }
    // Linear probing slows down badly in a nearly full table, and a full
    // one could store nothing more: grow well before that.
    if ((Count_ + 1) * 8 > Slots_.size() * 7) {
        Grow();
        i = Home(key, keyHash);
        while (!IsEmpty(Slots_[i]))
            i = Next(i);
    }
    Slots_[i] = wanted;
    ++Count_;
    return true;
}

void VisitedTable::Grow()
{
    std::vector<Slot> old(Slots_.size() * 2, 0);
    old.swap(Slots_);
    Count_ = 0;
    for (const Slot slot : old) {
        if (IsEmpty(slot))
            continue;
        const PackedKey key = slot & ((PackedKey{1} << StampShift) - 1);
        std::size_t i = Home(key, Slots_.size() <= DefaultSlots ? KeyHashOfPacked(key) : 0);
        while (!IsEmpty(Slots_[i]))
            i = Next(i);
        Slots_[i] = slot;
        ++Count_;
    }
}

} // namespace stellhof
