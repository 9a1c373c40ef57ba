// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/builtin.h"
#include "play/play.h"
#include "play/pointer_drag.h"

#include <functional>
#include <string>
#include <vector>

namespace stellhof::test {

// A screen that records what its game asks of it, and owns the game, as
// the window does: a board of 480 pixels (80 a cell), with the pointer's
// translator a window would give it.
class RecordingWindow final : public TPlayScreen {
public:
    explicit RecordingWindow(const std::vector<std::string>& lines = BuiltinCaseLines())
    {
        Cases.LoadCases(lines);
        Game.BeginPlay(!Cases.empty());
        if (!Cases.empty())
            Load(1);
    }
    void Load(std::size_t n) { Game.StartCase(Cases[n - 1]); }

    // The pointer, in board pixels.
    void PressVehicle(int x, int y)
    {
        Pointer.Press(x, y, [this](int /*x*/, int /*y*/) { return PointerMoves; });
    }
    void DragVehicle(int x, int y) { Pointer.Follow(x, y); }
    void FinishDrag() { Pointer.Release(); }
    bool PlayingBack() const { return Game.Mode() == PlayMode::PlayingBack; }

    TPlay Game{*this};
    TPointerDrag Pointer{Game};
    TCaseList Cases;
    std::vector<int> Pauses;
    std::vector<std::string> Messages;
    std::string CountersShown;
    std::string FewestShown;
    bool UndoShown = true;
    bool ActionsShown = true;
    MoveList ListShown;
    int StepsDrawn = 0;
    int Repaints = 0;
    int RepaintsNow = 0; // not left to the next paint
    int KeyboardShown = 0;
    std::vector<std::string> Announced;
    int TickInterval = 0; // 0 while no ticks run
    bool PointerMoves = true;
    std::function<void()> OnPause;
    std::function<void()> OnMessages; // during a search
    std::function<void()> OnSearchEnd;

protected:
    void FitBoard() override
    {
        Geometry g;
        TCase::ComputeGeometry({0, 0, 480, 480}, g);
        Game.SetGeometry(g);
    }
    void ShowStep(std::int32_t /*k*/, std::uint8_t /*dir*/) override { ++StepsDrawn; }
    void ShowKeyboard() override { ++KeyboardShown; }
    void Announce(const std::string& words) override { Announced.push_back(words); }
    void RepaintBoard(bool now) override
    {
        ++Repaints;
        RepaintsNow += now ? 1 : 0;
    }
    void Pause(int milliseconds) override
    {
        Pauses.push_back(milliseconds);
        if (OnPause)
            OnPause();
    }
    void ShowCountersLine(const std::string& line) override { CountersShown = line; }
    void ShowFewestMovesLine(const std::string& line) override { FewestShown = line; }
    void ShowButtons(bool undo, bool actions) override
    {
        UndoShown = undo;
        ActionsShown = actions;
    }
    void ShowMoveList() override { ListShown = Game.Moves(); }
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void StartTicking(int milliseconds) override { TickInterval = milliseconds; }
    void StopTicking() override { TickInterval = 0; }
    void SearchBusy(bool busy) override
    {
        if (!busy && OnSearchEnd)
            OnSearchEnd();
    }
    void ProcessMessages() override
    {
        if (OnMessages)
            OnMessages();
    }
};

} // namespace stellhof::test
