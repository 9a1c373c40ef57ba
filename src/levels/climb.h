// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace stellhof {

// What one round of a climb did.
enum class ClimbStep { Unchanged, Sideways, Gained };

// One round of the hill climb both generators take: a changed copy of the
// current layout (change answers false where it found no change), taken
// where it scores at least atLeast; sideways steps are taken too, they let
// a climb cross plateaus. Gained where it scores above the current.
template <typename Layout, typename Change, typename Score>
ClimbStep ClimbRound(Layout& current, int& currentScore, int atLeast, Change&& change, Score&& score)
{
    Layout candidate = current;
    if (!change(candidate))
        return ClimbStep::Unchanged;
    const int s = score(candidate);
    if (s < atLeast)
        return ClimbStep::Unchanged;
    const bool gained = s > currentScore;
    current = std::move(candidate);
    currentScore = s;
    return gained ? ClimbStep::Gained : ClimbStep::Sideways;
}

} // namespace stellhof
