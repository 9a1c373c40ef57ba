// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "levels/generator.h"
#include "levels/level_shelf.h"
#include "levels/puzzle_maker.h"
#include "play/play.h"
#include "play/play_screen.h"
#include "play/pointer_drag.h"
#include "view/designed_layout.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

class QAction;
class QImage;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressDialog;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScreen;
class QTimer;

namespace stellhof {

class ScreenPixelPainter;
class TFormCanvas;
class TPaintBox;
class TTabStopDelegate;
class TZoomedArrowStyle;

// The game's one window: the widgets, the painting, and the translation of
// Qt's events into the calls of the game it owns (a TPlay), whose screen it
// is. Its methods live beside the subsystem they belong to; each group
// below names its file. The master copies of the cases are read by
// TCaseList::LoadCases, in levels/parser.cpp (toolkit-free).
class TFparken : public QMainWindow, private TPlayScreen {
    Q_OBJECT
public:
    explicit TFparken(QWidget* parent = nullptr); // FormCreate
    ~TFparken() override;                         // FormDestroy

    // The client area below the menu bar as designed, at zoom 1.
    static constexpr QSize ClientDesign{921, 676};
    // The designed layout's zoom: set by the client area's size, and at
    // start to fit the screen's work area (app/window_zoom.cpp).
    qreal Zoom() const { return Layout_.Zoom(); }

    // Blocking pauses go through here; tests record them instead of waiting.
    using PauseFunction = std::function<void(int milliseconds)>;
    void SetPauseFunction(PauseFunction pause) { Pause_ = std::move(pause); }
    // The pause itself: sleeps, taking no input and running no timer, but
    // paints what the window system asks to be painted.
    static void RepaintingPause(int milliseconds);
    // Moving the pointer to a point on the screen; true where it moved.
    using PointerWarp = std::function<bool(QPoint global)>;
    void SetPointerWarp(PointerWarp warp) { Warp_ = std::move(warp); }
    // The game this window shows and plays.
    const TPlay& Game() const { return Game_; }

    // The level text read at start-up; the built-in one unless set before.
    void SetLevelLines(std::vector<std::string> lines) { LevelLines_ = std::move(lines); }

    // Application shell: app/ustellhof.cpp (also the constructor, the Qt
    // event overrides and Pause)
    void Formactivate();
    void S3Click();

    // Level selection and case loading: levels/level_selection.cpp (also
    // FillLevelList and SelectedEntryNumber)
    void FillLevelLists();
    void C1Change();
    void LB1Click();
    void SyncSelection(std::int32_t& n);
    // heading: what the level's arrival says before its name ("Neue Aufgabe")
    void LoadCase(std::int32_t n, const std::string& heading = {});
    void NextJamBtnClick();
    void RestartthisjamClick();

    // New puzzles: levels/new_puzzles.cpp (the menu's commands, the
    // generation on the puzzle maker's thread and its progress)
    void NewPuzzleClick(int group); // a number not played in this run
    void PuzzleByNumberClick();
    void StartNewPuzzle(int group, std::uint64_t number, bool byNumber);
    void StopNewPuzzle();
    void CancelNewPuzzle(); // stopped by the player: said
    // How long a generation runs before its progress is shown.
    static constexpr int ProgressDelayMs = 400;
    // The generator and the bounds of a request's wait; tests set a
    // generator whose time they control.
    void SetPuzzleMaking(TPuzzleMaker::MakeFunction make, int mostTries = TPuzzleMaker::MostTries,
                         std::chrono::milliseconds mostWait = TPuzzleMaker::MostWait);
    // How often at most the progress's changing words are said.
    static constexpr int ProgressSpeechMs = 3000;

    // Board view: view/board_painting.cpp (also ShowStep and RepaintBoard)
    void makeimage(const Tvehicle& vehicle, QPainter& canvas, const Rect& rect) const;
    void ImagePaint();
    void PaintWholeBoard();
    void PaintBoardArea(ScreenPixelPainter& screen, const QRect& area);
    void PaintKeyboardMark(QPainter& painter, qreal ratio) const;
    void ShownumbersClick();
    // Frame, exit label and layout: view/board_frame.cpp (also FitBoard)
    void FormPaint(QPainter& canvas);
    void DrawFrame(const Rect& rect, const Geometry& g, QPainter& canvas) const;
    void PlaceExitLabel();
    void FormResize();

    // The board's mouse and key events, handed to the pointer's translator
    // and the game: play/dragging.cpp (also WarpPointer)
    void PB1MouseDown(Qt::MouseButton button, int x, int y);
    void PB1MouseMove(int x, int y);
    void PB1MouseUp(Qt::MouseButton button, int x, int y);
    bool PB1KeyDown(int key, bool autoRepeat); // true where the key was the board's
    void TellArrival();                        // for a screen reader, once a level came and the board has the focus
    // How long after a level came its arrival waits to be told: the lists'
    // refill and the window's activation are many events, and Orca drops
    // an announcement queued among more than 50 of them.
    static constexpr int ArrivalDelayMs = 600;

    // The panel's buttons and the playback's timer, handed to the rules:
    // play/undo_button.cpp and solver/hint_playback.cpp
    void UndoBtnClick();
    void HintBtnClick();
    void SolveItClick();
    void Timer1Timer();

    // The list of levels the lists show: the level text's cases and the
    // run's new puzzles (Formactivate, NewPuzzleMade).
    const TLevelShelf& Shelf() const { return Shelf_; }
    // The new puzzles' maker and its progress window.
    const TPuzzleMaker& Maker() const { return *Maker_; }
    QProgressDialog* ProgressWindow() const { return Progress_; }

    // The window's own state, with those that write it.
    std::vector<std::string> CaseLines; // Formactivate
    std::int32_t CaseNo = 0;            // LoadCase, C1Change, LB1Click, NextJamBtnClick, Formactivate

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
    QLabel* L7 = nullptr; // the fewest moves, below the board
    QMenu* PuzzleMenu = nullptr;
    QMenu* NewPuzzleMenu = nullptr;
    std::array<QAction*, PuzzleGroups.size()> NewPuzzleActions{};
    QAction* PuzzleByNumberAction = nullptr;
    QAction* NextPuzzleAction = nullptr;
    QAction* RestartAction = nullptr;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // "Zug zurücknehmen", "Zug vorschlagen", "Aufgabe lösen!".
    std::array<QPushButton*, 3> Buttons() const { return {d1, d2, d3}; }
    void WireEvents();
    void CreatePuzzleMenu();
    int CurrentPuzzleGroup() const; // the group of the case played, or the first
    void ShowNewPuzzleProgress();
    void NewPuzzleProgressed(const GeneratorProgress& progress);
    void NewPuzzleMade(const MadePuzzle& puzzle, std::uint64_t number);
    void NewPuzzleFailed(int tries, bool timedOut); // the player told so
    void SpeakNewPuzzleProgress();                  // its label's words, where they changed since last said
    void ShowNewCase(std::int32_t n);               // a new puzzle on the board, the keyboard on it
    bool ProgressKey(QObject* watched, QEvent* event);
    void EnableNewPuzzles(); // off where a level text of MaxCases leaves no place
    void PlaceOnScreen();
    QSize ScreenPixels(QSize size) const; // a size in the pixels of the screen it is on
    // The window's zoom (app/window_zoom.cpp).
    void ApplyZoom();
    bool ZoomMenuBar();              // true where its font changed
    QSize WindowSizeFor(qreal zoom); // the window's size at that zoom, its menu bar measured
    void FitTheScreen(bool place);
    void HintTheSmallestSize(); // in the pixels of the screen it is on
    void NoteChosenSize();      // on a resize
    void WaitForFrame();
    void FrameWatched();
    void ScreenChanged(QScreen* screen);
    void WorkAreaChanged();
    void FitMemo();
    void FillLevelList(int group);
    void DescribeGroup(bool changed); // C1's value for a screen reader, where Qt gives none
    // Made on first use, ratio screen pixels to a board pixel.
    const QImage* VehiclePictureOf(int k, qreal ratio);
    int SelectedEntryNumber() const;

    // The screen of the game (TPlayScreen): the board's in view/board_frame.cpp,
    // view/board_painting.cpp and play/dragging.cpp (also Announce); the panel's in
    // app/panel_outputs.cpp; the timer's and the search's in
    // app/ticks_and_search_wait.cpp; Pause in app/ustellhof.cpp.
    void FitBoard() override;
    void ShowStep(std::int32_t k, std::uint8_t dir) override;
    void RepaintBoard(bool now) override;
    void Pause(int milliseconds) override;
    void ShowCountersLine(const std::string& line) override;
    void ShowFewestMovesLine(const std::string& line) override;
    void ShowButtons(bool undo, bool actions) override;
    void ShowMoveList() override;
    void ShowMessage(const std::string& text) override;
    void StartTicking(int milliseconds) override;
    void StopTicking() override;
    void SearchBusy(bool busy) override;
    void ProcessMessages() override;
    void ShowKeyboard() override;
    void Announce(const std::string& words) override;
    // Puts the pointer on a point of the board; false where it did not move.
    bool WarpPointer(int x, int y);

    PauseFunction Pause_;
    PointerWarp Warp_;
    QPointer<QWidget> FocusedButton_; // the button that had the focus before the buttons went off
    std::vector<std::string> LevelLines_;
    bool CenteredOnce_ = false;
    bool PlacedInFrame_ = false; // placed once the window manager's frame was known
    QSize ChosenSize_;           // the size the player last gave the window; invalid until then
    QSize ChosenBefore_;         // ChosenSize_ before the last resize, back when that was maximising
    QSize OwnSize_;              // the size the window last gave itself
    QSize ResizedPixels_;        // its size at the last resize, in the screen's pixels
    bool OwnResize_ = false;     // the window is sizing itself
    int MenuDesignHeight_ = 0;   // the menu bar's height at zoom 1
    int MenuFontPixels_ = 0;     // its font's at zoom 1
    TDesignedLayout Layout_;
    TTabStopDelegate* MoveTabs_ = nullptr; // LB2's tab stop, measured in its font
    QTimer* FrameWatch_ = nullptr;         // looks for the window manager's frame after the window is shown
    int FrameTries_ = 0;
    bool DropDownClosing_ = false;            // C1's list is closing in this event
    QTimer* DropDownClosed_ = nullptr;        // ends DropDownClosing_ on the next turn
    TZoomedArrowStyle* ArrowStyle_ = nullptr; // C1's, whose arrow follows the zoom
    QWidget* DropDownPopup_ = nullptr;        // C1's drop-down list, whose hiding the filter sees
    QWidget* LB1Viewport_ = nullptr;          // where LB1's presses arrive
    bool LB1Pressing_ = false;
    bool LB1ChangedByPress_ = false;
    bool ArrivalTold_ = false;   // since the level was loaded
    bool KeyboardHeard_ = false; // a focus named the vehicle with the keyboard since then
    QTimer* ArrivalDelay_ = nullptr;
    bool KeysTold_ = false;
    std::string ArrivalWords_; // said before the level's name when the board is next reached: "Neue Aufgabe"
    TLevelShelf Shelf_;
    TPuzzleMaker* Maker_ = nullptr;
    QProgressDialog* Progress_ = nullptr; // shown when a generation takes longer than a moment
    QTimer* ProgressDelay_ = nullptr;
    QTimer* ProgressSpeech_ = nullptr; // the progress's next words, not sooner than ProgressSpeechMs after the last
    QString ProgressSaid_;
    QElapsedTimer ProgressSaidAt_;
    std::mt19937_64 NumberDraws_;
    TPlay Game_{*this};
    TPointerDrag Pointer_{Game_};
    // The controls, owned here and declared last so that they go first:
    // the board that loses the focus as they go still finds the game whole.
    std::unique_ptr<TFormCanvas> CanvasOwned_;
};

} // namespace stellhof
