// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: "Zug vorschlagen" and "Aufgabe lösen!", the search and its playback.
#include "app/ustellhof.h"

#include "play/rules.h"
#include "solver/compaction.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

namespace stellhof {

TFparken::SearchStart TFparken::Solve(MoveList& list)
{
    SolverHooks hooks;
    hooks.SetBusyCursor = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    hooks.ProcessMessages = [] { QCoreApplication::processEvents(); };

    // The search works on what the board is now; a level chosen meanwhile
    // cancels it and its result is dropped.
    const SearchStart from{SearchCase::From(Board), Board.Grid};
    Searching_ = true;
    SearchCancelled_ = false;
    MoveList result;
    SolveFrom(from.Case, from.Position, Flags, hooks, result, nullptr, 0, &SearchSpace_);
    Searching_ = false;
    if (SearchCancelled_)
        Flags.Found = false;
    if (Flags.Found)
        list = std::move(result);
    return from;
}

void TFparken::HintBtnClick()
{
    FinishDrag();
    EnableButtons(false);
    MoveList hint;
    Solve(hint);
    if (SearchCancelled_ || hint.empty()) {
        EnableButtons(true);
        return;
    }
    const std::string first = hint.front();
    PlayMove(first);
    Pause(500);
    const std::string back = InverseMove(first);
    PlayMove(back);
    UncountReplayedSteps(back);
    RefreshCounters(); // the demonstration counts nothing
    EnableButtons(true);
}

void TFparken::SolveItClick()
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
    if (!Playing_)
        EnableButtons(true);
}

void TFparken::StartPlayback()
{
    if (Moves.empty())
        return;
    PlayIndex = 0;
    ParseMove(Moves[0], CarNo, StepsLeft, StepDir);
    Dragging = true;
    Playing_ = true;
    Timer1->setInterval(250);
    Timer1->start();
}

void TFparken::EndPlayback()
{
    Timer1->stop();
    Dragging = false;
    if (Playing_) {
        // The buttons were kept off while the solution played.
        Playing_ = false;
        EnableButtons(true);
    }
}

void TFparken::KeepPlayedMoves(std::int32_t stepsNotMade)
{
    // A playback can end inside the solution: on a board already marked
    // solved its first step ends it. The history keeps only what was played,
    // so that undo later replays the board as it stands.
    stellhof::KeepPlayedMoves(Moves, static_cast<std::size_t>(PlayIndex), stepsNotMade);
}

void TFparken::Timer1Timer()
{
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
