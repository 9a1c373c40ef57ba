// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: "Zug vorschlagen" and "Aufgabe lösen!", the search and its playback.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"
#include "solver/compaction.h"

namespace stellhof {

TPlay::SearchResult TPlay::Solve()
{
    SolverHooks hooks;
    hooks.SetBusyCursor = [this](bool busy) { Screen_.SearchBusy(busy); };
    // The window stays alive while the search runs: it repaints, shows the
    // busy cursor and takes a level chosen in its lists, which cancels the
    // search (CancelRunningWork). The board takes no input meanwhile.
    hooks.ProcessMessages = [this] { Screen_.ProcessMessages(); };

    SearchResult result;
    result.Start = {SearchCase::From(Board_), Board_.Grid};
    SetMode(PlayMode::Searching);
    SearchCancelled_ = false;
    if (!SearchSpace_)
        SearchSpace_.emplace();
    SolveFrom(result.Start.Case, result.Start.Position, Flags_, hooks, result.Moves, nullptr, 0, &*SearchSpace_);
    SetMode(PlayMode::Idle);
    result.Cancelled = SearchCancelled_;
    result.Found = Flags_.Found && !result.Cancelled;
    if (!result.Found)
        result.Moves.clear();
    return result;
}

void TPlay::ShowHint()
{
    PutDownVehicle();
    EnableButtons(false);
    const SearchResult search = Solve();
    if (search.Cancelled || !search.Found || search.Moves.empty()) {
        EnableButtons(true);
        return;
    }
    SetMode(PlayMode::ShowingHint);
    const std::string& first = search.Moves.front();
    Announce(HintWords(Board_, first));
    PlayMove(first);
    Screen_.Pause(HintPause);
    const std::string back = Move::Parse(first).Inverse().Text();
    PlayMove(back);
    UncountReplayedSteps(back);
    RefreshCounters(); // the demonstration counts nothing
    SetMode(PlayMode::Idle);
    EnableButtons(true);
}

void TPlay::SolveAndPlayBack()
{
    PutDownVehicle();
    EnableButtons(false);
    SearchResult search = Solve();
    if (search.Cancelled) {
        EnableButtons(true);
        return;
    }
    if (search.Found) {
        // The solution is compacted from where the search began (the hint
        // shows the search's first move as it is).
        Moves_ = std::move(search.Moves);
        OptimizeSolution(Moves_, search.Start.Position, search.Start.Case);
        StartPlayback();
    } else {
        Screen_.ShowMessage("Fehler");
    }
    // While the solution plays, the buttons stay off; its end brings them back.
    if (Mode_ != PlayMode::PlayingBack)
        EnableButtons(true);
}

void TPlay::StartPlayback()
{
    if (Moves_.empty())
        return;
    ReplayPause_ = PlaybackTick;
    SetMode(PlayMode::PlayingBack);
    Playback_.PlayIndex = 0;
    BeginPlayedMove(Moves_[0]);
}

void TPlay::BeginPlayedMove(const std::string& text)
{
    const Move move = Move::Parse(text);
    CarNo_ = move.Vehicle();
    Playback_.StepsLeft = move.Cells();
    StepDir_ = move.Dir();
    Announce(MoveTextWords(Board_, text));
}

void TPlay::Announce(const std::string& words)
{
    if (!words.empty())
        Screen_.Announce(words);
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
    stellhof::KeepPlayedMoves(Moves_, static_cast<std::size_t>(Playback_.PlayIndex), stepsNotMade);
}

void TPlay::PlaybackTickCame()
{
    if (Mode_ != PlayMode::PlayingBack)
        return; // a tick that was queued before the playback ended
    if (Playback_.StepsLeft == 0) {
        ShowCounters();
        ++Playback_.PlayIndex;
        if (Playback_.PlayIndex < static_cast<std::int32_t>(Moves_.size())) {
            BeginPlayedMove(Moves_[static_cast<std::size_t>(Playback_.PlayIndex)]);
        }
    }
    if (Playback_.StepsLeft < 1) {
        EndPlayback();
        return;
    }
    StepVehicle(true);
    --Playback_.StepsLeft;
}

} // namespace stellhof
