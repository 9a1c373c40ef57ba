// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: single steps, undo, the buttons' states and the end of a solved puzzle.
#include "app/ustellhof.h"

#include "play/rules.h"
#include "view/paintbox.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace stellhof {

bool TFparken::MoveOneCell(std::uint8_t dir, bool check)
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

void TFparken::StepVehicle(bool check)
{
    if (!MoveOneCell(StepDir, check)) {
        StopPlayback();
        return;
    }
    if (LeavesOnStep(Board, CarNo, StepDir)) {
        Board.RemoveVehicle(CarNo);
        Board.Vehicle(CarNo).OnBoard = false;
        ImagePaint();
        PB1->drawDirect();
    }
    if (Board.Solved)
        CaseSolved(true);
}

void TFparken::StopPlayback()
{
    if (Playing_)
        KeepPlayedMoves(StepsLeft); // the refused step was not made
    EndPlayback();
    Flags.Abort = true;
}

void TFparken::PlayMove(const std::string& text)
{
    std::int32_t count = 0;
    ParseMove(text, CarNo, count, StepDir);
    if (count <= 0 || CarNo < 1 || CarNo > Board.VehicleCount)
        return;
    Tvehicle& v = Board.Vehicle(CarNo);
    for (int i = 0; i < count; ++i) {
        v.OnBoard = true;
        StepVehicle(false);
        // The pause between replayed steps is the timer's interval on
        // purpose: 400 ms, until the first solution playback sets 250 for
        // the rest of the run, so a hint or an undo replays more briskly
        // once a solution has been played.
        Pause(Timer1->interval());
    }
}

void TFparken::UncountReplayedSteps(const std::string& move) { Steps -= ReplayedStepsToUncount(move); }

void TFparken::UndoBtnClick()
{
    FinishDrag();
    EnableButtons(false);
    if (!Moves.empty()) {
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
    }
    EnableButtons(true);
}

void TFparken::EnableButtons(bool enable)
{
    if (!enable) {
        // A disabled button hands its focus on down the chain, and the next
        // arrow key would then change the group; keep it for the way back.
        QWidget* focused = QApplication::focusWidget();
        FocusedButton_ = (focused == d1 || focused == d2 || focused == d3) ? focused : nullptr;
        if (FocusedButton_)
            FocusedButton_->clearFocus();
        d2->setEnabled(false);
        d3->setEnabled(false);
        d1Tag = d1->isEnabled() ? 1 : 0;
        d1->setEnabled(false);
    } else {
        d2->setEnabled(true);
        d3->setEnabled(true);
        d1->setEnabled(d1Tag == 1);
        if (FocusedButton_ && FocusedButton_->isEnabled())
            FocusedButton_->setFocus();
        FocusedButton_ = nullptr;
    }
}

void TFparken::CaseSolved(bool byPlayback)
{
    ShowCounters();
    if (byPlayback) {
        Timer1->stop();
        Pause(2 * Timer1->interval());
    } else {
        CompactMoves(Moves);
    }
    Dragging = false;
    if (byPlayback && Playing_)
        KeepPlayedMoves(StepsLeft - 1); // this step is made, not yet counted off
    LB2->clear();
    for (const std::string& line : FormatMoves(Moves))
        LB2->addItem(QString::fromStdString(line));
    if (byPlayback)
        EndPlayback();
    ShowMessage("Die Aufgabe wurde gelöst!");
}

} // namespace stellhof
