// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace stellhof {

// What the game asks of the screen it is shown on: each hook is called
// where the rules need it and does no more than its name says. TFparken
// implements them with Qt; the tests record them.
class TPlayScreen {
public:
    TPlayScreen() = default;
    TPlayScreen(const TPlayScreen&) = delete;
    TPlayScreen& operator=(const TPlayScreen&) = delete;

    // A new board: TPlay::SetGeometry for the size it is shown at.
    virtual void FitBoard() = 0;
    // Vehicle k has made one step in dir: its old and new place.
    virtual void ShowStep(std::int32_t k, std::uint8_t dir) = 0;
    virtual void RepaintBoard(bool now) = 0;  // the whole board, at once or on the next paint
    virtual void Pause(int milliseconds) = 0; // blocking; takes no input
    virtual void ShowCountersLine(const std::string& line) = 0;
    virtual void ShowFewestMovesLine(const std::string& line) = 0;
    virtual void ShowButtons(bool undo, bool actions) = 0;
    virtual void ShowMoveList() = 0; // the history, in the list of moves
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void StartTicking(int milliseconds) = 0; // TPlay::PlaybackTickCame on every tick
    virtual void StopTicking() = 0;
    virtual void SearchBusy(bool busy) = 0;
    virtual void ProcessMessages() = 0; // during a search
    // The vehicle that has the keyboard, or whether it is held, changed.
    virtual void ShowKeyboard() = 0;
    // Words for a player who does not see the board: what a key did beyond
    // moving the keyboard (taken, a step, put down, refused), a vehicle
    // leaving, the counters after a move, the hint's and each played move.
    virtual void Announce(const std::string& words) = 0;

protected:
    ~TPlayScreen() = default;
};

} // namespace stellhof
