// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: the mode, single steps, undo, the buttons' states, the counters,
// the end of a solved puzzle and loading a case.
#include "play/play.h"

#include "play/rules.h"
#include "play/spoken_board.h"
#include "solver/explore.h"

#include <cassert>

namespace stellhof {

TPlay::~TPlay() { Flags_.Abort = true; }

void TPlay::SetMode(PlayMode next)
{
    // Every activity starts from Idle and ends in it; none runs inside
    // another. (A search's messages, a replay's steps and the completion
    // pause take no input that could start one.)
    assert(next == PlayMode::Idle ? Mode_ != PlayMode::Idle : Mode_ == PlayMode::Idle);
    const PlayMode before = Mode_;
    Mode_ = next;
    // A drag's state, its blocked directions above all, lasts as long as
    // the drag: a drag that ends in any way, even by solving the puzzle,
    // hands none of it on. So does a playback's cursor.
    if (before == PlayMode::Dragging || next == PlayMode::Dragging)
        Drag_ = {};
    if (before == PlayMode::PlayingBack || next == PlayMode::PlayingBack)
        Playback_ = {};
    // The ticks start with a playback and stop at the latest when it ends;
    // CaseSolved stops them earlier, for the completion pause on the last
    // step.
    if (next == PlayMode::PlayingBack)
        Screen_.StartTicking(PlaybackTick);
    else if (before == PlayMode::PlayingBack)
        Screen_.StopTicking();
}

void TPlay::BeginPlay(bool anyCase)
{
    if (!anyCase)
        SetButtons(false, false); // nothing to play
    SetMode(PlayMode::Idle);
}

void TPlay::StartCase(const TCase& source)
{
    // A level change ends whatever runs on the old board first.
    CancelRunningWork();
    Board_.ClearBoard();
    Moves_.clear();
    Board_.assignCase(source);
    Screen_.FitBoard();
    for (int k = 1; k <= Board_.VehicleCount; ++k)
        Board_.PlaceVehicle(k, false);
    Steps_ = 0;
    CarMoves_ = 0;
    SolvedShown_ = false;
    Fewest_ = FewestMoves(source);
    SetButtons(false, ActionsOn_);
    RefreshCounters();
    Screen_.ShowFewestMovesLine(FewestMovesLine(Fewest_));
    SetKeyVehicle(Board_.Target);
    Screen_.RepaintBoard(false);
}

void TPlay::CancelRunningWork()
{
    // A drag of the old board's vehicle must not go on on the new board.
    if (Mode_ == PlayMode::Dragging)
        SetMode(PlayMode::Idle);
    EndPlayback();
    if (Mode_ == PlayMode::Searching) {
        // The search ends at its next position; Solve drops what it found.
        Flags_.Abort = true;
        SearchCancelled_ = true;
        UndoWasOn_ = false; // the new case starts with nothing to take back
    }
}

void TPlay::SetButtons(bool undo, bool actions)
{
    UndoOn_ = undo;
    ActionsOn_ = actions;
    Screen_.ShowButtons(undo, actions);
}

void TPlay::EnableButtons(bool enable)
{
    if (!enable) {
        UndoWasOn_ = UndoOn_;
        SetButtons(false, false);
    } else {
        SetButtons(UndoWasOn_, true);
    }
}

bool TPlay::MoveOneCell(std::uint8_t dir, bool check)
{
    Tvehicle& v = Board_.Vehicle(CarNo_);
    const std::int32_t col = v.Col;
    const std::int32_t row = v.Row;
    v.Col += StepOf(dir).Col;
    v.Row += StepOf(dir).Row;
    if (!Board_.PlaceVehicle(CarNo_, check)) {
        v.Col = col;
        v.Row = row;
        return false;
    }
    Board_.ClearCellBehind(CarNo_, dir);
    StepDir_ = dir;
    DrawStep();
    return true;
}

void TPlay::DrawStep()
{
    ++Steps_; // every step made counts, whoever makes it
    Screen_.ShowStep(CarNo_, StepDir_);
}

void TPlay::VehicleLeaves(bool now)
{
    Screen_.Announce(LeavesWords(Board_, CarNo_));
    Board_.RemoveVehicle(CarNo_);
    Board_.Vehicle(CarNo_).OnBoard = false;
    if (CarNo_ == KeyVehicle_)
        SetKeyVehicle(Board_.Target); // the keyboard stays on the board
    Screen_.RepaintBoard(now);
}

void TPlay::StepVehicle(bool check)
{
    if (!MoveOneCell(StepDir_, check)) {
        StopPlayback();
        return;
    }
    if (LeavesOnStep(Board_, CarNo_, StepDir_))
        VehicleLeaves(true); // shown before the replay's next pause
    if (Board_.Solved)
        CaseSolved(true);
}

void TPlay::StopPlayback()
{
    if (Mode_ == PlayMode::PlayingBack)
        KeepPlayedMoves(Playback_.StepsLeft); // the refused step was not made
    EndPlayback();
    Flags_.Abort = true;
}

void TPlay::PlayMove(const std::string& text)
{
    const Move move = Move::Parse(text);
    const std::int32_t count = move.Cells();
    if (count <= 0 || move.Vehicle() < 1 || move.Vehicle() > Board_.VehicleCount || !move.Way(StepDir_))
        return;
    CarNo_ = move.Vehicle();
    Tvehicle& v = Board_.Vehicle(CarNo_);
    for (int i = 0; i < count; ++i) {
        v.OnBoard = true; // undo brings back a vehicle that left
        StepVehicle(false);
        Screen_.Pause(ReplayPause_);
    }
}

void TPlay::UncountReplayedSteps(const std::string& move) { Steps_ -= ReplayedStepsToUncount(move); }

void TPlay::TakeBackMove()
{
    PutDownVehicle();
    EnableButtons(false);
    if (!Moves_.empty()) {
        SetMode(PlayMode::UndoReplay);
        // One vehicle move can stand as several entries of one vehicle
        // (steps, or merged moves): they go back together.
        bool sameVehicle = false;
        std::int32_t taken = 0;
        do {
            const std::string inverse = Move::Parse(Moves_.back()).Inverse().Text();
            taken = Move::Parse(inverse).Vehicle();
            PlayMove(inverse);
            UncountReplayedSteps(inverse);
            Moves_.pop_back();
            if (Moves_.empty())
                UndoWasOn_ = false;
            sameVehicle = !Moves_.empty() && Move::Parse(Moves_.back()).Letter == Move::Parse(inverse).Letter;
        } while (sameVehicle);
        --CarMoves_; // one vehicle move taken back
        RefreshCounters();
        Screen_.Announce(UndoneWords(Board_, taken, CarMoves_, Steps_));
        SetMode(PlayMode::Idle);
    } else {
        Screen_.Announce(NothingToUndoWords());
    }
    EnableButtons(true);
}

void TPlay::CaseSolved(bool byPlayback)
{
    ShowCounters();
    if (byPlayback) {
        Screen_.StopTicking();
        Screen_.Pause(2 * ReplayPause_);
    } else {
        CompactMoves(Moves_);
    }
    if (Mode_ == PlayMode::Dragging)
        SetMode(PlayMode::Idle); // the release afterwards counts nothing
    if (byPlayback && Mode_ == PlayMode::PlayingBack)
        KeepPlayedMoves(Playback_.StepsLeft - 1); // this step is made, not yet counted off
    Screen_.ShowMoveList();
    if (byPlayback)
        EndPlayback();
    // The step that solved it and the counters, which the message leaves
    // unsaid; on a board solved before, why the message comes again.
    const std::string compared = SolvedComparedLine(CarMoves_, Fewest_);
    Screen_.ShowFewestMovesLine(compared);
    Screen_.Announce(SolvedShown_ ? SolvedAgainWords(CarMoves_, Steps_)
                                  : SolvedWords(Board_, CarNo_, CarMoves_, Steps_) + ", " + compared);
    SolvedShown_ = true;
    Screen_.ShowMessage("Die Aufgabe wurde gelöst!");
}

void TPlay::ShowCounters()
{
    ++CarMoves_;
    RefreshCounters();
}

void TPlay::RefreshCounters() { Screen_.ShowCountersLine(CountersLine(CarMoves_, Steps_)); }

} // namespace stellhof
