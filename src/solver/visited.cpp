#include "solver/visited.h"

#include <algorithm>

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
    const std::int32_t r = static_cast<std::int32_t>(h) % 100000;
    return r < 0 ? -r : r;
}

std::uint8_t VisitedTable::LengthOf(const Slot& slot)
{
    std::uint8_t length = 0;
    while (length < slot.size() && slot[length] != 0)
        ++length;
    return length;
}

VisitedTable::VisitedTable(std::size_t slots) : Slots_(slots == 0 ? 1 : slots) {}

std::size_t VisitedTable::Home(const Slot& key, std::uint8_t length) const
{
    if (Slots_.size() <= DefaultSlots)
        return static_cast<std::size_t>(KeyHash({key.data(), length})) % Slots_.size();
    // KeyHash only spans 100,000 homes; a grown table spreads keys over all
    // of its slots instead.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(key[i])) * 0x100000001b3ULL;
    h ^= h >> 29;
    return static_cast<std::size_t>(h % Slots_.size());
}

std::size_t VisitedTable::SlotOf(const StateKeyValue& key) const
{
    const std::size_t home = Home(key.Chars, key.Length);
    std::size_t i = home;
    do {
        if (IsEmpty(Slots_[i]))
            break;
        if (Slots_[i] == key.Chars)
            return i;
        i = (i + 1) % Slots_.size();
    } while (i != home);
    return Slots_.size();
}

bool VisitedTable::AddVisited(const StateKeyValue& key)
{
    std::size_t i = Home(key.Chars, key.Length);
    while (!IsEmpty(Slots_[i])) {
        if (Slots_[i] == key.Chars)
            return false;
        i = (i + 1) % Slots_.size();
    }
    // Linear probing slows down badly in a nearly full table, and a full
    // one could store nothing more: grow well before that.
    if ((Count_ + 1) * 8 > Slots_.size() * 7) {
        Grow();
        i = Home(key.Chars, key.Length);
        while (!IsEmpty(Slots_[i]))
            i = (i + 1) % Slots_.size();
    }
    Slots_[i] = key.Chars;
    ++Count_;
    return true;
}

void VisitedTable::Grow()
{
    std::vector<Slot> old(Slots_.size() * 2);
    old.swap(Slots_);
    Count_ = 0;
    for (const Slot& slot : old) {
        if (IsEmpty(slot))
            continue;
        std::size_t i = Home(slot, LengthOf(slot));
        while (!IsEmpty(Slots_[i]))
            i = (i + 1) % Slots_.size();
        Slots_[i] = slot;
        ++Count_;
    }
}

} // namespace stellhof
