// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/moves.h"
#include "model/tcase.h"
#include "solver/search.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace stellhof {

class TFormCanvas;
class TPaintBox;

// The game's one window. Its methods live beside the subsystem they belong
// to; each group below names its file. The master copies of the cases are
// read by TCaseList::LoadCases, in levels/parser.cpp (toolkit-free).
class TFparken : public QMainWindow {
    Q_OBJECT
public:
    explicit TFparken(QWidget* parent = nullptr); // FormCreate
    ~TFparken() override;                         // FormDestroy

    // Blocking pauses go through here; tests record them instead of waiting.
    using PauseFunction = std::function<void(int milliseconds)>;
    void SetPauseFunction(PauseFunction pause) { Pause_ = std::move(pause); }
    // The pause itself: sleeps, taking no input and running no timer, but
    // paints what the window system asks to be painted.
    static void RepaintingPause(int milliseconds);
    // Moving the pointer to a point on the screen; true where it moved.
    using PointerWarp = std::function<bool(QPoint global)>;
    void SetPointerWarp(PointerWarp warp) { Warp_ = std::move(warp); }
    // The level text read at start-up; the built-in one unless set before.
    void SetLevelLines(std::vector<std::string> lines) { LevelLines_ = std::move(lines); }

    // Application shell: app/ustellhof.cpp (also the constructor, the Qt
    // event overrides, CancelRunningWork, Pause and ShowMessage)
    void Formactivate();
    void S3Click();

    // Level selection and case loading: levels/level_selection.cpp (also
    // FillLevelList and SelectedEntryNumber)
    void FillLevelLists();
    void C1Change();
    void LB1Click();
    void SyncSelection(std::int32_t& n);
    void LoadCase(std::int32_t n);
    void NextJamBtnClick();
    void RestartthisjamClick();

    // Board view: view/board_painting.cpp
    void makeimage(const Tvehicle& vehicle, QPainter& canvas, const Rect& rect) const;
    void DrawVehicle(int k);
    void ImagePaint();
    void DrawStep();
    void ShownumbersClick();
    // Frame, exit label and layout: view/board_frame.cpp
    void FitBoard();
    void FormPaint(QPainter& canvas);
    void DrawFrame(const Rect& rect, const Geometry& g, QPainter& canvas) const;
    void PlaceExitLabel();
    void FormResize();

    // Counters line: play/counters.cpp
    void ShowCounters();
    void RefreshCounters();
    // Dragging: play/dragging.cpp (also WayIsFree)
    bool VehicleAt(int x, int y, std::int32_t& number) const;
    Cell PixelToCell(int x, int y) const;
    void PB1MouseDown(Qt::MouseButton button, int x, int y);
    void PB1MouseMove(int x, int y);
    void PB1MouseUp(Qt::MouseButton button, int x, int y);
    void FinishDrag();
    // Single steps, undo and completion: play/stepping.cpp (also
    // UncountReplayedSteps); the rules they apply without a toolkit, such
    // as who leaves through the exit, are in play/rules.h
    bool MoveOneCell(std::uint8_t dir, bool check);
    void StepVehicle(bool check);
    void StopPlayback();
    void PlayMove(const std::string& text);
    void UndoBtnClick();
    void EnableButtons(bool enable);
    void CaseSolved(bool byPlayback);

    // Hint and automatic solving: solver/hint_playback.cpp (also EndPlayback
    // and KeepPlayedMoves, beside StartPlayback)
    // Where a search started, for compacting its result from there.
    struct SearchStart {
        SearchCase Case;
        Grid Position;
    };
    SearchStart Solve(MoveList& list);
    void HintBtnClick();
    void SolveItClick();
    void StartPlayback();
    void Timer1Timer();

    // State shared by the handlers, with those that write it.
    TCase Board;     // LoadCase, Formactivate; grid and vehicles: MoveOneCell, StepVehicle, FinishDrag
    MoveList Moves;  // LoadCase, PB1MouseMove, UndoBtnClick, CaseSolved, Solve, SolveItClick, KeepPlayedMoves
    TCaseList Cases; // Formactivate
    std::vector<std::string> CaseLines; // Formactivate
    SolverFlags Flags;                  // Solve (the search), StopPlayback, CancelRunningWork, the destructor
    bool Ready = false;                 // Formactivate
    bool Dragging = false;        // PB1MouseDown, FinishDrag, CaseSolved, StartPlayback, EndPlayback, CancelRunningWork
    bool BlockedBack = false;     // PB1MouseDown, PB1MouseMove, FinishDrag, CancelRunningWork
    bool BlockedFwd = false;      // as BlockedBack
    std::int32_t CaseNo = 0;      // LoadCase, C1Change, LB1Click, NextJamBtnClick, Formactivate
    std::int32_t CarNo = 0;       // PB1MouseDown, PlayMove, StartPlayback, Timer1Timer
    std::uint8_t StepDir = 0;     // MoveOneCell, PlayMove, StartPlayback, Timer1Timer
    std::int32_t Steps = 0;       // raised only by DrawStep; lowered by PB1MouseMove, UncountReplayedSteps; LoadCase
    std::int32_t CarMoves = 0;    // raised only by ShowCounters; lowered by RefreshCounters, UndoBtnClick, FinishDrag;
                                  // LoadCase
    std::int32_t StepsAtDown = 0; // PB1MouseDown
    std::int32_t CarMovesAtDown = 0; // PB1MouseDown
    std::int32_t LastX = 0;          // PB1MouseDown, PB1MouseMove
    std::int32_t LastY = 0;          // as LastX
    QPoint GrabOffset;               // PB1MouseDown: pointer minus the held vehicle's centre
    std::int32_t PlayIndex = 0;      // StartPlayback, Timer1Timer
    std::int32_t StepsLeft = 0;      // StartPlayback, Timer1Timer
    int d1Tag = 0;                   // EnableButtons, UndoBtnClick, CancelRunningWork

    // Controls
    TFormCanvas* Canvas = nullptr;
    TPaintBox* PB1 = nullptr;
    QLabel* L6 = nullptr;
    QLabel* L5 = nullptr;
    QWidget* P1 = nullptr;
    QLabel* L2 = nullptr;
    QComboBox* C1 = nullptr;
    QLabel* L3 = nullptr;
    QListWidget* LB1 = nullptr;
    QPushButton* d1 = nullptr;
    QPushButton* d2 = nullptr;
    QPushButton* d3 = nullptr;
    QPlainTextEdit* Me1 = nullptr;
    QLabel* L1 = nullptr;
    QListWidget* LB2 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* M3 = nullptr;

    bool Searching() const { return Searching_; }
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void WireEvents();
    void Pause(int milliseconds);
    bool WarpPointer(QPoint global);
    void PlaceOnScreen();
    void ShowMessage(const QString& text);
    void FillLevelList(int group);
    int SelectedEntryNumber() const;
    void EndPlayback();
    void KeepPlayedMoves(std::int32_t stepsNotMade);
    void UncountReplayedSteps(const std::string& move);
    bool WayIsFree(const Tvehicle& v, int from, int to) const;
    void CancelRunningWork();

    PauseFunction Pause_;
    PointerWarp Warp_;
    SearchWorkspace SearchSpace_;     // the memory of the last search, for the next
    QPointer<QWidget> FocusedButton_; // the button that had the focus before EnableButtons(false)
    std::vector<std::string> LevelLines_;
    bool Searching_ = false;
    bool Playing_ = false; // a found solution is being played back
    bool SearchCancelled_ = false;
    bool CenteredOnce_ = false;
    bool DropDownClosing_ = false;     // C1's list is closing in this event
    QTimer* DropDownClosed_ = nullptr; // ends DropDownClosing_ on the next turn
    bool LB1Pressing_ = false;
    bool LB1ChangedByPress_ = false;
};

} // namespace stellhof
