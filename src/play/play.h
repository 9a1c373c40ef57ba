// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/moves.h"
#include "model/tcase.h"
#include "play/play_screen.h"
#include "solver/search.h"

#include <cstdint>
#include <optional>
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
// buttons' states and every rule of play (taking, driving and putting down
// a vehicle in cells, the leaving rules, undo, completion, hint, solving and
// playback). It reaches the screen only through its TPlayScreen; the window
// owns one and turns Qt's events into the calls of its public part, the
// pointer's pixels through TPointerDrag. Its methods are in play/play.cpp
// (mode, steps, counters, undo, completion, loading), play/play_drag.cpp
// (taking, driving, putting down), play/play_keys.cpp (the keyboard) and
// play/play_search.cpp (hint, solving, playback).
class TPlay {
public:
    explicit TPlay(TPlayScreen& screen) : Screen_(screen) {}
    TPlay(const TPlay&) = delete;
    TPlay& operator=(const TPlay&) = delete;
    ~TPlay();

    // The pause between two replayed steps before the first playback. A
    // playback ticks at PlaybackTick and keeps that pause for the rest of
    // the run, so a hint or an undo replays more briskly once a solution
    // has been played; the completion pause is two of them.
    static constexpr int FirstReplayPause = 400;
    static constexpr int PlaybackTick = 250;
    // How long the hint's move stays on the board before it is taken back.
    static constexpr int HintPause = 500;

    // What the game is doing. Public for the tests, which check the
    // activities against it (an undo's replay and a hint's demonstration
    // show on no hook); the screen follows the hooks alone.
    PlayMode Mode() const { return Mode_; }
    // Whether a level text has been read: before, there is nothing to draw.
    bool Ready() const { return Mode_ != PlayMode::Starting; }

    // What the screen shows; only the rules below change it.
    const TCase& Board() const { return Board_; }
    const MoveList& Moves() const { return Moves_; } // the history, one entry a step or a merged move
    // The counters. The screen gets them as the counters line; public so
    // that the tests can hold the line, and the history, against them.
    std::int32_t Steps() const { return Steps_; }       // single-cell steps standing
    std::int32_t CarMoves() const { return CarMoves_; } // vehicle moves
    // The fewest vehicle moves the case needs (FewestMoves), worked out
    // when it is put on the board.
    std::optional<int> Fewest() const { return Fewest_; }
    // The vehicle the pointer or the keyboard holds, or a playback moves;
    // 0 for none.
    std::int32_t HeldVehicle() const;
    // Where the board's cells lie on the screen: the screen's part, set
    // from its FitBoard.
    void SetGeometry(const Geometry& geometry) { Board_.Geometry = geometry; }

    // Loading: the level text is read (with or without a case to play);
    // a case is put on the board, ending what ran on the old one first.
    void BeginPlay(bool anyCase);
    void StartCase(const TCase& source);
    void CancelRunningWork();

    // A drag, in cells: vehicle k is taken, driven along its axis and put
    // down; the pointer (TPointerDrag) and the keyboard both play so.
    // Taking answers whether the board took it (it takes none while a
    // solution plays or a search runs); putting down also ends a drag that
    // any button interrupts, and does nothing while none is on.
    bool TakeVehicle(std::int32_t k);
    // The held vehicle cells cells in dir, cell by cell, where every cell
    // on the way is free; a way found blocked stays shut for that drag
    // until a step the other way. Answers the cells it moved.
    std::int32_t DriveVehicle(std::uint8_t dir, std::int32_t cells);
    void PutDownVehicle();
    // Whether the pointer holds a vehicle (not the keyboard, not a playback).
    bool PointerHolds() const { return Mode_ == PlayMode::Dragging && !Drag_.ByKeyboard; }

    // Keyboard play: one vehicle has the keyboard; it is taken, driven one
    // cell a key along its axis and put down.
    std::int32_t KeyVehicle() const { return KeyVehicle_; } // 0: none on the board
    bool KeyHolds() const { return Mode_ == PlayMode::Dragging && Drag_.ByKeyboard; }
    void KeyToNearest(std::uint8_t dir); // the next vehicle that way, if any
    void KeyTakeOrPutDown();
    void KeyDrive(std::uint8_t dir); // only along the held vehicle's axis
    // The reading keys: a row or column (1 to 6; 0 for the one of the
    // first cell of the vehicle with the keyboard), what ends that
    // vehicle's way each side, the target's way to the exit; said, nothing
    // moved.
    void KeyReadRow(int row);
    void KeyReadColumn(int col);
    void KeyReadBlockers();
    void KeyReadExitWay();
    // The level told again: its name, exit and line of moves (the fewest,
    // or once solved the comparison), the counters and the vehicle with
    // the keyboard.
    void KeyTellLevel();
    // The keyboard to the target (a held vehicle put down first); said
    // where it is there already.
    void KeyToTarget();
    // Every vehicle with its place and how it lies, the target first.
    void KeyReadFleet();
    // The line of moves as it shows below the board.
    std::string MovesLine() const;
    // The hint from the board: the next move of a shortest solution is
    // said and its vehicle gets the keyboard; the board stays as it is.
    void KeyHint();

    // What the panel's buttons and the playback's timer ask for.
    void TakeBackMove();     // the last vehicle move, replayed backwards
    void ShowHint();         // the first move of a shortest solution, played and taken back
    void SolveAndPlayBack(); // a shortest solution from here, played one step a tick
    void PlaybackTickCame(); // the next step of the playback

private:
    // The state of one drag, by the pointer or by the keyboard; SetMode
    // resets it whenever a drag begins or ends.
    struct DragState {
        std::int32_t StepsAtDown = 0;    // Steps when the vehicle was taken
        std::int32_t CarMovesAtDown = 0; // CarMoves when the vehicle was taken
        bool BlockedBack = false;        // a way back, or on, was found blocked: that
        bool BlockedFwd = false;         // direction stays shut until a step the other way
        bool ByKeyboard = false;
    };
    // Where a search started, for compacting its result.
    struct SearchStart {
        SearchCase Case;
        Grid Position;
    };
    // All a search of the board tells. While it runs, the window handles
    // its messages (its cursor and repaints, and a level chosen meanwhile)
    // from inside Solve; a level chosen then cancels the search, and the
    // board is another one when Solve returns. So a caller first checks
    // Cancelled and then touches nothing of the old board.
    struct SearchResult {
        bool Cancelled = false; // a level was chosen during the search
        bool Found = false;     // a way to the goal; never when cancelled
        MoveList Moves;         // the way found, merged but not compacted
        SearchStart Start;
    };
    // The cursor of a playback: the entry of Moves being played, and how
    // many of its steps are still to come.
    struct PlaybackCursor {
        std::int32_t PlayIndex = 0;
        std::int32_t StepsLeft = 0;
    };

    void SetMode(PlayMode next);
    void SetButtons(bool undo, bool actions);
    void EnableButtons(bool enable);
    void SetKeyVehicle(std::int32_t k);
    bool MoveOneCell(std::uint8_t dir, bool check);
    void DrawStep(); // counts the step CarNo made in StepDir and shows it
    void StepVehicle(bool check);
    void VehicleLeaves(bool now);
    void PlayMove(const std::string& text);
    void UncountReplayedSteps(const std::string& move);
    void CaseSolved(bool byPlayback);
    // Counts one vehicle move more and shows the counters line: every
    // vehicle move is counted where it ends.
    void ShowCounters();
    // Shows the counters line as the counters stand, counting nothing.
    void RefreshCounters();
    SearchResult Solve();
    void StartPlayback();
    // The playback's next move: its vehicle, steps and way, said in words.
    void BeginPlayedMove(const std::string& text);
    // Says words, where there are any (a move text that names no vehicle
    // is said as none).
    void Announce(const std::string& words);
    void StopPlayback();
    void EndPlayback();
    void KeepPlayedMoves(std::int32_t stepsNotMade);

    TPlayScreen& Screen_;
    PlayMode Mode_ = PlayMode::Starting;
    TCase Board_;
    MoveList Moves_;
    SolverFlags Flags_; // Abort ends a running search at its next position
    std::int32_t CarNo_ = 0;
    std::uint8_t StepDir_ = 0;
    std::int32_t Steps_ = 0;
    std::int32_t CarMoves_ = 0;
    std::optional<int> Fewest_;
    DragState Drag_;
    PlaybackCursor Playback_;
    std::int32_t KeyVehicle_ = 0;
    // "Zug zurücknehmen", and "Zug vorschlagen" with "Aufgabe lösen!";
    // both on, as a new window's buttons are.
    bool UndoOn_ = true;
    bool ActionsOn_ = true;
    // Whether "Zug zurücknehmen" was on when an action switched the
    // buttons off, to be restored when it ends.
    bool UndoWasOn_ = false;
    bool SearchCancelled_ = false;
    // The completion was shown on this board: a step on it shows it again,
    // and says why.
    bool SolvedShown_ = false;
    int ReplayPause_ = FirstReplayPause;
    // The memory of the last search, for the next; made by the first search,
    // so that a game played without one holds none (its visited table alone
    // is 800 KB).
    std::optional<SearchWorkspace> SearchSpace_;
};

} // namespace stellhof
