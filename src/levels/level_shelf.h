// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/parser.h"
#include "model/tcase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace stellhof {

// The list of levels a run offers: the level text's cases, then the new
// puzzles made in the run, in at most MaxCases places, each in a group of
// the list; and what the run made, so that no new puzzle comes twice.
// Case numbers count from 1, as the list's entries show them.
class TLevelShelf {
public:
    // The covered cells of each vehicle, the target marked (LayoutKey):
    // equal for two cases that differ in colours alone.
    using Layout = std::vector<std::uint64_t>;

    struct Group {
        std::string Name;                  // as its first case names it, or the puzzle group's
        int PuzzleGroup = -1;              // index into PuzzleGroups, -1 for a group of the level text's own
        std::vector<std::int32_t> CaseNos; // its cases, in the list's order
    };

    // Everything replaced by the valid cases of the level text; their
    // layouts count as made.
    void Load(const std::vector<std::string>& caseLines);

    const TCaseList& Cases() const { return Cases_; }
    std::size_t size() const { return Cases_.size(); }
    bool empty() const { return Cases_.empty(); }
    const TCase& operator[](std::size_t i) const { return Cases_[i]; } // 0-based, as TCaseList
    const TCase& Case(std::int32_t caseNo) const;

    // The groups in the order their first cases stand in the list; a
    // group whose last new puzzle gave its place is gone.
    const std::vector<Group>& Groups() const { return Groups_; }
    std::size_t GroupOf(std::int32_t caseNo) const;    // an index into Groups()
    int PuzzleGroupOf(std::int32_t caseNo) const;      // an index into PuzzleGroups, or -1
    std::uint64_t NumberOf(std::int32_t caseNo) const; // a new puzzle's number, 0 for the level text's

    // Whether a new puzzle finds a place: after the level text's cases, or
    // the oldest new one's.
    bool HasRoom() const { return Cases_.size() < MaxCases || !NewCaseNos_.empty(); }
    const std::vector<std::int32_t>& NewCaseNos() const { return NewCaseNos_; } // oldest first

    // The numbers asked for in the run, by group, listed or not.
    const std::set<std::uint64_t>& NumbersMade(int group) const;
    bool NoteNumber(int group, std::uint64_t number); // false where noted before
    // A number of the group not made in the run, from draw, noted.
    std::uint64_t DrawNumber(int group, const std::function<std::uint64_t()>& draw);
    // Where the new puzzle of that group and number stands, or 0.
    std::int32_t CaseOfNumber(int group, std::uint64_t number) const;

    // The layouts of every case listed in the run, given up or not.
    const std::set<Layout>& LayoutsMade() const { return LayoutsMade_; }
    bool LayoutMade(const Layout& layout) const { return LayoutsMade_.contains(layout); }
    static Layout LayoutOf(const TCase& c);

    // Lists the new puzzle of that group and number, its number and its
    // layout made; where it is listed already, nothing more. Its case
    // number, or 0 where there is no room.
    std::int32_t Add(TCase made, int group, std::uint64_t number);

private:
    struct Place {
        std::string GroupName;
        int PuzzleGroup = -1;
        std::uint64_t Number = 0;
    };
    void GroupTheCases();

    TCaseList Cases_;
    std::vector<Place> Places_; // one for each case
    std::vector<Group> Groups_;
    std::vector<std::size_t> GroupOfCase_;
    std::vector<std::int32_t> NewCaseNos_;
    std::map<int, std::set<std::uint64_t>> NumbersMade_;
    std::set<Layout> LayoutsMade_;
};

} // namespace stellhof
