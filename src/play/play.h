// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/moves.h"
#include "model/tcase.h"
#include "solver/search.h"

#include <cstdint>
#include <string>

namespace stellhof {

// What the game is doing. Input, ticks and button presses are read against
// it; only TPlay::SetMode changes it.
enum class PlayMode : std::uint8_t {
    Starting,    // the level text is not read yet: nothing to draw or play
    Idle,        // waiting for the player
    Dragging,    // the player holds a vehicle
    Searching,   // a search runs and lets the window handle its messages
    ShowingHint, // the hint's first move is played and taken back
    PlayingBack, // a found solution plays, one step a tick
    UndoReplay,  // undo plays the last vehicle move backwards
};

// The game without its window: the board, the history, the counters, the
// buttons' states and every rule of play (steps, the leaving rules, undo,
// completion, hint, solving and playback). It reaches the screen only
// through the hooks below; TFparken implements them with Qt and turns Qt's
// events into the calls of its public part. Its methods are in
// play/play.cpp (mode, steps, counters, undo, completion, loading),
// play/play_drag.cpp (dragging) and play/play_search.cpp (hint, solving,
// playback).
class TPlay {
public:
    TPlay() = default;
    TPlay(const TPlay&) = delete;
    TPlay& operator=(const TPlay&) = delete;
    virtual ~TPlay();

    // The pause between two replayed steps before the first playback. A
    // playback ticks at PlaybackTick and keeps that pause for the rest of
    // the run, so a hint or an undo replays more briskly once a solution
    // has been played; the completion pause is two of them.
    static constexpr int FirstReplayPause = 400;
    static constexpr int PlaybackTick = 250;
    // How long the hint's move stays on the board before it is taken back.
    static constexpr int HintPause = 500;

    PlayMode Mode() const { return Mode_; }
    bool Ready() const { return Mode_ != PlayMode::Starting; }
    // A playback holds its vehicle as a drag does.
    bool Dragging() const { return Mode_ == PlayMode::Dragging || Mode_ == PlayMode::PlayingBack; }
    bool Searching() const { return Mode_ == PlayMode::Searching; }
    bool PlayingBack() const { return Mode_ == PlayMode::PlayingBack; }
    // The pause between two replayed steps now (see FirstReplayPause).
    int ReplayPause() const { return ReplayPause_; }

    // Loading: the level text is read (with or without a case to play);
    // a case is put on the board, ending what ran on the old one first.
    void BeginPlay(bool anyCase);
    void StartCase(const TCase& source);
    void CancelRunningWork();

    // Dragging, in board pixels: a press picks a vehicle, moves drive it
    // cell by cell, the release (or any button) ends the drag.
    bool VehicleAt(int x, int y, std::int32_t& number) const;
    Cell PixelToCell(int x, int y) const;
    void PressVehicle(int x, int y);
    void DragVehicle(int x, int y);
    void FinishDrag();

    // Keyboard play, through the rules of a drag: one vehicle has the
    // keyboard; taking it presses on its centre, each key along its axis
    // moves that press by one cell, and putting it down is the release.
    std::int32_t KeyVehicle() const { return KeyVehicle_; } // 0: none on the board
    bool KeyHolds() const { return Mode_ == PlayMode::Dragging && KeyDrag_; }
    void KeyToNearest(std::uint8_t dir); // the next vehicle that way, if any
    void KeyTakeOrPutDown();
    void KeyDrive(std::uint8_t dir); // only along the held vehicle's axis

    // Single steps, undo, completion and the counters.
    bool MoveOneCell(std::uint8_t dir, bool check);
    void DrawStep(); // counts the step CarNo made in StepDir and shows it
    void StepVehicle(bool check);
    void StopPlayback();
    void PlayMove(const std::string& text);
    void UndoBtnClick();
    void EnableButtons(bool enable);
    void CaseSolved(bool byPlayback);
    void ShowCounters();
    void RefreshCounters();

    // Hint, solving and the playback of a solution.
    struct SearchStart { // where a search started, for compacting its result
        SearchCase Case;
        Grid Position;
    };
    SearchStart Solve(MoveList& list);
    void HintBtnClick();
    void SolveItClick();
    void StartPlayback();
    void Timer1Timer();

    // State shared by the rules, with those that write it.
    TCase Board;                     // StartCase; grid and vehicles: MoveOneCell, StepVehicle, FinishDrag
    MoveList Moves;                  // StartCase, DragVehicle, UndoBtnClick, CaseSolved, Solve, KeepPlayedMoves
    SolverFlags Flags;               // Solve (the search), StopPlayback, CancelRunningWork, the destructor
    std::int32_t CarNo = 0;          // PressVehicle, PlayMove, StartPlayback, Timer1Timer
    std::uint8_t StepDir = 0;        // MoveOneCell, PlayMove, StartPlayback, Timer1Timer
    std::int32_t Steps = 0;          // raised only by DrawStep; lowered by DragVehicle, UncountReplayedSteps; StartCase
    std::int32_t CarMoves = 0;       // raised only by ShowCounters; lowered by RefreshCounters, UndoBtnClick,
                                     // FinishDrag; StartCase
    bool BlockedBack = false;        // DragVehicle; cleared by SetMode on entering and leaving a drag
    bool BlockedFwd = false;         // as BlockedBack
    std::int32_t StepsAtDown = 0;    // PressVehicle
    std::int32_t CarMovesAtDown = 0; // PressVehicle
    std::int32_t LastX = 0;          // PressVehicle, DragVehicle
    std::int32_t LastY = 0;          // as LastX
    std::int32_t GrabX = 0;          // PressVehicle: pointer minus the held vehicle's centre
    std::int32_t GrabY = 0;          // as GrabX
    std::int32_t PlayIndex = 0;      // StartPlayback, Timer1Timer
    std::int32_t StepsLeft = 0;      // StartPlayback, Timer1Timer
    int d1Tag = 0;                   // EnableButtons, UndoBtnClick, CancelRunningWork

protected:
    // The screen's part. Each is called where the rules need it and does
    // no more than its name says.
    virtual void FitBoard() = 0;              // Board.Geometry for the board's size
    virtual void ShowStep() = 0;              // draws the step of vehicle CarNo in StepDir
    virtual void RepaintBoard(bool now) = 0;  // the whole board, at once or on the next paint
    virtual void Pause(int milliseconds) = 0; // blocking; takes no input
    virtual void ShowCountersLine(const std::string& line) = 0;
    virtual void ShowButtons(bool undo, bool actions) = 0;
    virtual void ShowMoveList() = 0; // the history, in the list of moves
    virtual void ShowMessage(const std::string& text) = 0;
    // Puts the pointer on a point of the board; false where the platform
    // does not let a program move it.
    virtual bool WarpPointer(int x, int y) = 0;
    virtual void StartTicking(int milliseconds) = 0; // Timer1Timer on every tick
    virtual void StopTicking() = 0;
    virtual void SearchBusy(bool busy) = 0;
    virtual void ProcessMessages() = 0; // during a search
    // The vehicle that has the keyboard, or whether it is held, changed.
    virtual void ShowKeyboard() = 0;

private:
    void SetMode(PlayMode next);
    void SetButtons(bool undo, bool actions);
    void EndPlayback();
    void KeepPlayedMoves(std::int32_t stepsNotMade);
    void UncountReplayedSteps(const std::string& move);
    void VehicleLeaves(bool now);
    void GrabVehicle(int x, int y, bool warp);
    void SetKeyVehicle(std::int32_t k);
    bool WayIsFree(const Tvehicle& v, int from, int to) const;

    PlayMode Mode_ = PlayMode::Starting;
    std::int32_t KeyVehicle_ = 0;
    bool KeyDrag_ = false; // the drag running was started by the keyboard
    // "Zug zurücknehmen", and "Zug vorschlagen" with "Aufgabe lösen!";
    // both on, as a new window's buttons are.
    bool UndoOn_ = true;
    bool ActionsOn_ = true;
    bool SearchCancelled_ = false;
    int ReplayPause_ = FirstReplayPause;
    SearchWorkspace SearchSpace_; // the memory of the last search, for the next
};

} // namespace stellhof
