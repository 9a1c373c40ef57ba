// "Zug vorschlagen" and "Aufgabe lösen!": the search put to work.
#include "app/ustellhof.h"

#include "solver/compaction.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

namespace stellhof {

void TFparken::Solve(MoveList& list)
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
    const SearchCase sc = SearchCase::From(Board);
    const Grid start = Board.Grid;
    Searching_ = true;
    SearchCancelled_ = false;
    MoveList result;
    SolveFrom(sc, start, Flags, hooks, result, nullptr, 0, &SearchSpace_);
    Searching_ = false;
    if (SearchCancelled_) {
        Flags.Found = false;
        return;
    }
    if (!Flags.Found)
        return;
    list = std::move(result);
    // Only the player's history is compacted, from where the search began.
    if (&list == &Moves)
        OptimizeSolution(Moves, start, sc);
}

void TFparken::CancelRunningWork()
{
    // A drag of the old board's vehicle must not go on on the new board.
    Dragging = false;
    BlockedBack = false;
    BlockedFwd = false;
    if (Playing_)
        EndPlayback();
    if (Searching_) {
        Flags.Abort = true;
        SearchCancelled_ = true;
        d1Tag = 0; // the new case starts with nothing to take back
    }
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
    CarMoves -= 1;
    ShowCounters();
    EnableButtons(true);
}

void TFparken::SolveItClick()
{
    FinishDrag();
    EnableButtons(false);
    Solve(Moves);
    if (SearchCancelled_) {
        EnableButtons(true);
        return;
    }
    if (Flags.Found) {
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
    const auto index = static_cast<std::size_t>(PlayIndex);
    if (index >= Moves.size())
        return;
    std::int32_t vehicle = 0;
    std::int32_t count = 0;
    std::uint8_t dir = 0;
    ParseMove(Moves[index], vehicle, count, dir);
    const std::int32_t made = count - stepsNotMade;
    Moves.resize(made > 0 ? index + 1 : index);
    if (made > 0)
        Moves[index][2] = static_cast<char>('0' + made);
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
