// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level_shelf.h"

#include "levels/generator.h"
#include "levels/selection.h"
#include "solver/explore.h"

#include <algorithm>
#include <cassert>

namespace stellhof {

// Keeps the level list as parallel records: Cases_, Places_ and GroupOfCase_ share one index, the
// case number less one, and Groups_ gathers the case numbers by group. Load fills them afresh from
// the level text, and Add appends a new puzzle or puts it in an old one's place. Both end with
// GroupTheCases, which derives Groups_ and GroupOfCase_ from Places_, so a change to Places_ needs
// that call before either is read. The numbers and layouts made only grow between two loads, even
// when a puzzle loses its place.
void TLevelShelf::Load(const std::vector<std::string>& caseLines)
{
    Cases_.LoadCases(caseLines);
    Places_.clear();
    NewCaseNos_.clear();
    NumbersMade_.clear();
    LayoutsMade_.clear();
    for (const TCase& c : Cases_.Items) {
        // The level text names a case's group only in its name.
        std::string group = GroupName(c.CaseName);
        // Looked up before the next line moves the name away.
        const int puzzleGroup = PuzzleGroupByName(group);
        Places_.push_back({std::move(group), puzzleGroup, 0});
        LayoutsMade_.insert(LayoutOf(c));
    }
    GroupTheCases();
}

const TCase& TLevelShelf::Case(std::int32_t caseNo) const
{
    assert(caseNo >= 1 && static_cast<std::size_t>(caseNo) <= Cases_.size());
    return Cases_[static_cast<std::size_t>(caseNo - 1)];
}

std::size_t TLevelShelf::GroupOf(std::int32_t caseNo) const
{
    assert(caseNo >= 1 && static_cast<std::size_t>(caseNo) <= GroupOfCase_.size());
    return GroupOfCase_[static_cast<std::size_t>(caseNo - 1)];
}

int TLevelShelf::PuzzleGroupOf(std::int32_t caseNo) const
{
    assert(caseNo >= 1 && static_cast<std::size_t>(caseNo) <= Places_.size());
    return Places_[static_cast<std::size_t>(caseNo - 1)].PuzzleGroup;
}

std::uint64_t TLevelShelf::NumberOf(std::int32_t caseNo) const
{
    assert(caseNo >= 1 && static_cast<std::size_t>(caseNo) <= Places_.size());
    return Places_[static_cast<std::size_t>(caseNo - 1)].Number;
}

// A group without numbers gets the shared empty set: the reference stays valid, and asking adds no
// entry to the map.
const std::set<std::uint64_t>& TLevelShelf::NumbersMade(int group) const
{
    static const std::set<std::uint64_t> none;
    const auto found = NumbersMade_.find(group);
    return found == NumbersMade_.end() ? none : found->second;
}

bool TLevelShelf::NoteNumber(int group, std::uint64_t number) { return NumbersMade_[group].insert(number).second; }

// Draws until NoteNumber takes one: with 5 and 7 noted, the draws 5, 7, 9 give 9. The loop ends
// only if draw can still come to an unnoted number.
std::uint64_t TLevelShelf::DrawNumber(int group, const std::function<std::uint64_t()>& draw)
{
    std::uint64_t number = 0;
    do
        number = draw();
    while (!NoteNumber(group, number));
    return number;
}

// Searches new puzzles only, so a level text's case never matches. A number whose puzzle gave up
// its place yields 0, though it stays in NumbersMade_.
std::int32_t TLevelShelf::CaseOfNumber(int group, std::uint64_t number) const
{
    for (const std::int32_t n : NewCaseNos_) {
        const Place& place = Places_[static_cast<std::size_t>(n - 1)];
        if (place.PuzzleGroup == group && place.Number == number)
            return n;
    }
    return 0;
}

TLevelShelf::Layout TLevelShelf::LayoutOf(const TCase& c)
{
    const Puzzle p = Puzzle::FromCase(c);
    return LayoutKey(p, Pack(p.Start), false);
}

std::int32_t TLevelShelf::Add(TCase made, int group, std::uint64_t number)
{
    // Asked before the room, so that a listed puzzle is found in a full list too.
    if (const std::int32_t listed = CaseOfNumber(group, number); listed > 0)
        return listed;
    if (!HasRoom())
        return 0;
    NoteNumber(group, number);
    LayoutsMade_.insert(LayoutOf(made));
    Place place{std::string(PuzzleGroups[static_cast<std::size_t>(group)].Name), group, number};
    std::size_t at = Cases_.size();
    if (at < MaxCases) {
        Cases_.Items.push_back(std::move(made));
        Places_.push_back(std::move(place));
    } else {
        // The oldest new puzzle gives its place and becomes the newest.
        at = static_cast<std::size_t>(NewCaseNos_.front() - 1);
        // HasRoom held with the list full, so there is a front. From 41, 42, 43 the new puzzle
        // takes case 41 and the order becomes 42, 43, 41; no other case number shifts.
        NewCaseNos_.erase(NewCaseNos_.begin());
        Cases_.Items[at] = std::move(made);
        Places_[at] = std::move(place);
    }
    const auto caseNo = static_cast<std::int32_t>(at + 1);
    NewCaseNos_.push_back(caseNo);
    // A replaced place may change its group, which can empty one group and reorder the others.
    GroupTheCases();
    return caseNo;
}

void TLevelShelf::GroupTheCases()
{
    // A puzzle group is one group whatever its cases' names; the level
    // text's own groups are told apart by name, letter case aside.
    Groups_.clear();
    GroupOfCase_.clear();
    for (std::size_t i = 0; i < Places_.size(); ++i) {
        const Place& place = Places_[i];
        const auto same = [&place](const Group& g) {
            return place.PuzzleGroup >= 0 ? g.PuzzleGroup == place.PuzzleGroup
                                          : g.PuzzleGroup < 0 && SameGroup(g.Name, place.GroupName);
        };
        auto found = std::find_if(Groups_.begin(), Groups_.end(), same);
        // Inserting may move the vector's storage, so found is taken anew from insert.
        if (found == Groups_.end())
            found = Groups_.insert(Groups_.end(), Group{place.GroupName, place.PuzzleGroup, {}});
        found->CaseNos.push_back(static_cast<std::int32_t>(i + 1));
        // Kept as an index, which stays right as Groups_ grows.
        GroupOfCase_.push_back(static_cast<std::size_t>(found - Groups_.begin()));
    }
}

} // namespace stellhof
