// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: "Zug vorschlagen" and "Aufgabe lösen!", the search and its playback.
#include "play/play.h"

#include "play/rules.h"
#include "solver/compaction.h"

namespace stellhof {

TPlay::SearchStart TPlay::Solve(MoveList& list)
{
    SolverHooks hooks;
    hooks.SetBusyCursor = [this](bool busy) { SearchBusy(busy); };
    hooks.ProcessMessages = [this] { ProcessMessages(); };

    // The search works on what the board is now; a level chosen meanwhile
    // cancels it and its result is dropped.
    const SearchStart from{SearchCase::From(Board), Board.Grid};
    SetMode(PlayMode::Searching);
    SearchCancelled_ = false;
    MoveList result;
    SolveFrom(from.Case, from.Position, Flags, hooks, result, nullptr, 0, &SearchSpace_);
    SetMode(PlayMode::Idle);
    if (SearchCancelled_)
        Flags.Found = false;
    if (Flags.Found)
        list = std::move(result);
    return from;
}

void TPlay::HintBtnClick()
{
    FinishDrag();
    EnableButtons(false);
    MoveList hint;
    Solve(hint);
    if (SearchCancelled_ || hint.empty()) {
        EnableButtons(true);
        return;
    }
    SetMode(PlayMode::ShowingHint);
    const std::string first = hint.front();
    PlayMove(first);
    Pause(HintPause);
    const std::string back = InverseMove(first);
    PlayMove(back);
    UncountReplayedSteps(back);
    RefreshCounters(); // the demonstration counts nothing
    SetMode(PlayMode::Idle);
    EnableButtons(true);
}

void TPlay::SolveItClick()
{
    FinishDrag();
    EnableButtons(false);
    const SearchStart from = Solve(Moves);
    if (SearchCancelled_) {
        EnableButtons(true);
        return;
    }
    if (Flags.Found) {
        // The solution is compacted from where the search began (the hint
        // shows the search's first move as it is).
        OptimizeSolution(Moves, from.Position, from.Case);
        StartPlayback();
    } else {
        ShowMessage("Fehler");
    }
    // While the solution plays, the buttons stay off; its end brings them back.
    if (Mode_ != PlayMode::PlayingBack)
        EnableButtons(true);
}

void TPlay::StartPlayback()
{
    if (Moves.empty())
        return;
    PlayIndex = 0;
    ParseMove(Moves[0], CarNo, StepsLeft, StepDir);
    ReplayPause_ = PlaybackTick;
    SetMode(PlayMode::PlayingBack);
}

void TPlay::EndPlayback()
{
    if (Mode_ != PlayMode::PlayingBack)
        return;
    SetMode(PlayMode::Idle);
    EnableButtons(true); // they were kept off while the solution played
}

void TPlay::KeepPlayedMoves(std::int32_t stepsNotMade)
{
    // A playback can end inside the solution: on a board already marked
    // solved its first step ends it. The history keeps only what was played,
    // so that undo later replays the board as it stands.
    stellhof::KeepPlayedMoves(Moves, static_cast<std::size_t>(PlayIndex), stepsNotMade);
}

void TPlay::Timer1Timer()
{
    if (Mode_ != PlayMode::PlayingBack)
        return; // a tick that was queued before the playback ended
    if (StepsLeft == 0) {
        ShowCounters();
        ++PlayIndex;
        if (PlayIndex < static_cast<std::int32_t>(Moves.size()))
            ParseMove(Moves[static_cast<std::size_t>(PlayIndex)], CarNo, StepsLeft, StepDir);
    }
    if (StepsLeft < 1) {
        EndPlayback();
        return;
    }
    StepVehicle(true);
    --StepsLeft;
}

} // namespace stellhof
