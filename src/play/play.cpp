// SPDX-License-Identifier: GPL-3.0-or-later
// TPlay: the mode, single steps, undo, the buttons' states, the counters,
// the end of a solved puzzle and loading a case.
#include "play/play.h"

#include "play/rules.h"

#include <cassert>

namespace stellhof {

TPlay::~TPlay() { Flags.Abort = true; }

void TPlay::SetMode(PlayMode next)
{
    // Every activity starts from Idle and ends in it; none runs inside
    // another. (A search's messages, a replay's steps and the completion
    // pause take no input that could start one.)
    assert(next == PlayMode::Idle ? Mode_ != PlayMode::Idle : Mode_ == PlayMode::Idle);
    const PlayMode before = Mode_;
    Mode_ = next;
    // A drag's blocked directions last as long as the drag: a drag that
    // ends in any way, even by solving the puzzle, hands none on.
    if (before == PlayMode::Dragging || next == PlayMode::Dragging) {
        BlockedBack = false;
        BlockedFwd = false;
        KeyDrag_ = false;
    }
    // The ticks run exactly while a solution plays.
    if (next == PlayMode::PlayingBack)
        StartTicking(PlaybackTick);
    else if (before == PlayMode::PlayingBack)
        StopTicking();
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
    Board.ClearBoard();
    Moves.clear();
    Board.assignCase(source);
    FitBoard();
    for (int k = 1; k <= Board.VehicleCount; ++k)
        Board.PlaceVehicle(k, false);
    Steps = 0;
    CarMoves = 0;
    SetButtons(false, ActionsOn_);
    RefreshCounters();
    SetKeyVehicle(Board.Target);
    RepaintBoard(false);
}

void TPlay::CancelRunningWork()
{
    // A drag of the old board's vehicle must not go on on the new board.
    if (Mode_ == PlayMode::Dragging)
        SetMode(PlayMode::Idle);
    EndPlayback();
    if (Mode_ == PlayMode::Searching) {
        // The search ends at its next position; Solve drops what it found.
        Flags.Abort = true;
        SearchCancelled_ = true;
        d1Tag = 0; // the new case starts with nothing to take back
    }
}

void TPlay::SetButtons(bool undo, bool actions)
{
    UndoOn_ = undo;
    ActionsOn_ = actions;
    ShowButtons(undo, actions);
}

void TPlay::EnableButtons(bool enable)
{
    if (!enable) {
        d1Tag = UndoOn_ ? 1 : 0;
        SetButtons(false, false);
    } else {
        SetButtons(d1Tag == 1, true);
    }
}

bool TPlay::MoveOneCell(std::uint8_t dir, bool check)
{
    Tvehicle& v = Board.Vehicle(CarNo);
    const std::int32_t col = v.Col;
    const std::int32_t row = v.Row;
    switch (dir) {
    case DirLeft: --v.Col; break;
    case DirRight: ++v.Col; break;
    case DirUp: --v.Row; break;
    case DirDown: ++v.Row; break;
    default: break;
    }
    if (!Board.PlaceVehicle(CarNo, check)) {
        v.Col = col;
        v.Row = row;
        return false;
    }
    Board.ClearCellBehind(CarNo, dir);
    StepDir = dir;
    DrawStep();
    return true;
}

void TPlay::DrawStep()
{
    ++Steps; // every step made counts, whoever makes it
    ShowStep();
}

void TPlay::VehicleLeaves(bool now)
{
    Board.RemoveVehicle(CarNo);
    Board.Vehicle(CarNo).OnBoard = false;
    if (CarNo == KeyVehicle_)
        SetKeyVehicle(Board.Target); // the keyboard stays on the board
    RepaintBoard(now);
}

void TPlay::StepVehicle(bool check)
{
    if (!MoveOneCell(StepDir, check)) {
        StopPlayback();
        return;
    }
    if (LeavesOnStep(Board, CarNo, StepDir))
        VehicleLeaves(true); // shown before the replay's next pause
    if (Board.Solved)
        CaseSolved(true);
}

void TPlay::StopPlayback()
{
    if (Mode_ == PlayMode::PlayingBack)
        KeepPlayedMoves(StepsLeft); // the refused step was not made
    EndPlayback();
    Flags.Abort = true;
}

void TPlay::PlayMove(const std::string& text)
{
    std::int32_t count = 0;
    ParseMove(text, CarNo, count, StepDir);
    if (count <= 0 || CarNo < 1 || CarNo > Board.VehicleCount)
        return;
    Tvehicle& v = Board.Vehicle(CarNo);
    for (int i = 0; i < count; ++i) {
        v.OnBoard = true; // undo brings back a vehicle that left
        StepVehicle(false);
        Pause(ReplayPause_);
    }
}

void TPlay::UncountReplayedSteps(const std::string& move) { Steps -= ReplayedStepsToUncount(move); }

void TPlay::UndoBtnClick()
{
    FinishDrag();
    EnableButtons(false);
    if (!Moves.empty()) {
        SetMode(PlayMode::UndoReplay);
        std::string last = Moves.back();
        std::string inverse;
        do {
            inverse = InverseMove(last);
            PlayMove(inverse);
            UncountReplayedSteps(inverse);
            Moves.pop_back();
            if (Moves.empty()) {
                last = "   ";
                d1Tag = 0;
            } else {
                last = Moves.back();
            }
        } while (!last.empty() && !inverse.empty() && last[0] == inverse[0]);
        --CarMoves; // one vehicle move taken back
        RefreshCounters();
        SetMode(PlayMode::Idle);
    }
    EnableButtons(true);
}

void TPlay::CaseSolved(bool byPlayback)
{
    ShowCounters();
    if (byPlayback) {
        StopTicking();
        Pause(2 * ReplayPause_);
    } else {
        CompactMoves(Moves);
    }
    if (Mode_ == PlayMode::Dragging)
        SetMode(PlayMode::Idle); // the release afterwards counts nothing
    if (byPlayback && Mode_ == PlayMode::PlayingBack)
        KeepPlayedMoves(StepsLeft - 1); // this step is made, not yet counted off
    ShowMoveList();
    if (byPlayback)
        EndPlayback();
    ShowMessage("Die Aufgabe wurde gelöst!");
}

void TPlay::ShowCounters()
{
    ++CarMoves;
    ShowCountersLine(CountersLine(CarMoves, Steps));
}

void TPlay::RefreshCounters()
{
    // ShowCounters always counts one more vehicle move; a caller that only
    // wants the line written again takes that one off first.
    --CarMoves;
    ShowCounters();
}

} // namespace stellhof
