// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: construction, controls and their wiring, start-up, Qt events, closing.
#include "app/ustellhof.h"

#include "levels/puzzle_maker.h"

#include "app/application.h"
#include "levels/builtin.h"
#include "play/board_keys.h"
#include "play/spoken_board.h"
#include "view/board_accessible.h"
#include "view/formcanvas.h"
#include "view/level_list.h"
#include "view/paintbox.h"
#include "view/row_delegate.h"
#include "view/tabstop_delegate.h"
#include "view/vehicle_picture.h"
#include "view/zoom.h"
#include "view/zoomed_arrow_style.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace stellhof {
namespace {

const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);

QFont Font(const QString& family, int pixels, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetColors(QWidget* w, const QColor& background, const QColor* text = nullptr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Button, background);
    if (text) {
        pal.setColor(QPalette::WindowText, *text);
        pal.setColor(QPalette::Text, *text);
    }
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A style sheet with a background gives the widget's palette, at every
// paint, the shades of that background for light, midlight, dark and
// shadow. Where the widget's own palette differs there, each paint makes a
// new palette, and the style caches its pictures under the palette's key:
// Qt's pixmap cache gained an entry with each paint of the drop-down box,
// up to its 10 MB limit. Holding those shades already keeps the key.
void HoldShadesOfFace(QWidget* w)
{
    const QColor face = w->palette().color(QPalette::Button);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Light, face.lighter(115));
    pal.setColor(QPalette::Midlight, face.lighter(107));
    pal.setColor(QPalette::Dark, face.darker(150));
    pal.setColor(QPalette::Shadow, face.darker(300));
    w->setPalette(pal);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// A list without frame whose rows are as high as the layout makes them.
void StyleList(QListWidget* list, TRowDelegate* rows)
{
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setStyleSheet("QListWidget::item { padding: 0px; }");
    rows->SetRowHeight(DesignedRowPixels);
    list->setItemDelegate(rows);
}

// The designed colours as style sheets write them.
QString FocusColour() { return FocusColor().name(); }
QString PanelColour() { return BoardBackColor().name(); }

// The smallest size the memo's text is shrunk to at zoom 1, to show all of it.
constexpr int MinimumMemoPixels = 8;

// Controls whose look shows no focus of their own get a one-pixel line
// round them in the panel's colour that takes the focus colour. The
// control grows by that pixel on every side, so its contents stay where
// the layout puts them.
void MarkFocus(QWidget* w, const QString& type, const QString& more = {})
{
    w->setGeometry(w->geometry().adjusted(-1, -1, 1, 1));
    w->setStyleSheet(QString("%1 { background: %4; border: 1px solid %4; } %1:focus { border: 1px solid %2; } %3")
                         .arg(type, FocusColour(), more, PanelColour()));
}

} // namespace

TFparken::TFparken(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint)
{
    // FormCreate: the board and the history are the game's; painting waits for Ready.
    // The colours are the application's (PrepareApplication).
    CreateControls();
    WireEvents();
    LevelLines_ = BuiltinCaseLines();
}

// FormDestroy: a generation is told to stop first (its thread is joined
// when the maker goes, with the window's children), then the controls go
// (CanvasOwned_), then the game, whose destructor tells a running search to
// end, and CaseLines.
TFparken::~TFparken() { Maker_->Stop(); }

void TFparken::CreateControls()
{
    // The families the window was designed in, as installed here; looked
    // up once, as each look-up lists the installed fonts.
    const QString verdana = InstalledFamily("Verdana");
    const QString arial = InstalledFamily("Arial");

    setWindowTitle("Stellhof");
    setFont(Font(arial, 13));

    CanvasOwned_ = std::make_unique<TFormCanvas>(this);
    Canvas = CanvasOwned_.get();
    Canvas->setMinimumSize(ZoomSize(ClientDesign, SmallestZoom));
    setCentralWidget(Canvas);
    Layout_ = TDesignedLayout(Canvas);

    // The main menu MM1 holds one command, "Ende", reached with Esc too.
    M3 = menuBar()->addAction("Ende");
    M3->setShortcut(QKeySequence(Qt::Key_Escape));
    // Alt gives the menu bar the keyboard; Fusion marks its item only while
    // a menu is open, and "Ende" opens none. Marked in the focus colour, the
    // player sees where Esc and Return will act.
    menuBar()->setStyleSheet(QString("QMenuBar::item:selected { background: %1; color: white; }").arg(FocusColour()));

    CreatePuzzleMenu();

    PB1 = new TPaintBox(Canvas);
    PB1->setGeometry(376, 120, 480, 480);

    L6 = MakeLabel(Canvas, "Ausfahrt", QRect(732, 51, 93, 78), Font(verdana, 13, true), Qt::red);
    L6->setAlignment(Qt::AlignCenter);
    L6->setWordWrap(true);
    SetColors(L6, Qt::white, nullptr);

    L5 = MakeLabel(Canvas, "", QRect(436, 56, 7, 25), Font(verdana, 21, true, true), Maroon);
    L5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColors(L5, Qt::white, nullptr);

    // The fewest moves below the board, in the counters' colour.
    L7 = MakeLabel(Canvas, "", QRect(436, 636, 7, 20), Font(verdana, 13, true, true), Maroon);
    L7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColors(L7, Qt::white, nullptr);

    P1 = new QWidget(Canvas);
    P1->setGeometry(0, 0, 204, ClientDesign.height());
    P1->setFont(Font(verdana, 13));
    SetColors(P1, BoardBackColor());

    L2 = MakeLabel(P1, "Spielstufe", QRect(24, 24, 72, 16), Font(verdana, 13, true), Navy);
    L2->adjustSize();

    C1 = new QComboBox(P1);
    C1->setGeometry(14, 49, 171, 22);
    C1->setFont(Font(verdana, 12));
    C1->setEditable(false);
    C1->setMaxVisibleItems(12);
    SetColors(C1, BoardBackColor());
    HoldShadesOfFace(C1);
    // A flat face in the panel's colour and 14-pixel rows in the drop-down
    // list, as high at every zoom as the list's rows.
    auto* groupRows = new TRowDelegate(C1);
    groupRows->SetRowHeight(DesignedRowPixels);
    C1->setItemDelegate(groupRows);
    ArrowStyle_ = new TZoomedArrowStyle(QApplication::style()->name());
    ArrowStyle_->setParent(this);
    C1->setStyle(ArrowStyle_);
    C1->setStyleSheet(QString("QComboBox { background: %2; border: 1px solid #a0a0a0; padding: 0px 3px; }"
                              // As the style draws them at zoom 1, to be zoomed.
                              "QComboBox::drop-down { width: 16px; }"
                              "QComboBox::down-arrow { width: 7px; height: 7px; }"
                              "QComboBox:focus { border: 2px solid %1; padding: 0px 2px; }")
                          .arg(FocusColour(), PanelColour()));
    C1->view()->setStyleSheet(QString("QAbstractItemView { background: %1; }").arg(PanelColour()));
    // The list is a window of its own, which takes no font from C1.
    C1->view()->setFont(C1->font());
    // The wheel turns the group only when C1 has the focus (eventFilter).
    C1->setFocusPolicy(Qt::StrongFocus);
    C1->installEventFilter(this);
    DropDownPopup_ = C1->view()->window(); // the drop-down list's own window
    DropDownPopup_->installEventFilter(this);

    L3 = MakeLabel(P1, "Spiel", QRect(24, 80, 35, 16), Font(verdana, 13, true), Navy);
    L3->adjustSize();

    LB1 = new TLevelList(P1);
    LB1->setGeometry(14, 104, 169, 112);
    LB1->setFont(Font(verdana, 12));
    LB1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Its rows as wide as the list (StyleList's uniform rows): a new
    // puzzle's long name is elided, and no scroll bar takes two of its rows.
    LB1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StyleList(LB1, new TRowDelegate(LB1));
    MarkFocus(LB1, "QListWidget", LB1->styleSheet());
    SetColors(LB1, BoardBackColor());

    d1 = new QPushButton("Zug zurücknehmen", P1);
    d1->setGeometry(16, 232, 169, 25);
    d2 = new QPushButton("Zug vorschlagen", P1);
    d2->setGeometry(16, 264, 169, 25);
    d3 = new QPushButton("Aufgabe lösen!", P1);
    d3->setGeometry(16, 304, 169, 25);

    Me1 = new QPlainTextEdit(P1);
    Me1->setGeometry(8, 344, 177, 73);
    Me1->setFont(Font(verdana, 11));
    Me1->setFrameShape(QFrame::NoFrame);
    MarkFocus(Me1, "QPlainTextEdit");
    Me1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Me1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Me1->document()->setDocumentMargin(1);
    Me1->setTabChangesFocus(true); // Tab walks on to the buttons
    Me1->setReadOnly(true);        // the instructions are not the player's to erase
    // Read line by line with the arrows, as a screen reader follows the
    // caret; the caret stays undrawn, as before, the focus frame shows.
    Me1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Me1->setCursorWidth(0);
    Me1->setPlainText("Das rote Auto mit dem Pfeil \nsoll zur Ausfahrt. \nDie Autos können mit der \n"
                      "Maus längs ihrer Ausrichtung \nverschoben werden.");
    SetColors(Me1, BoardBackColor());
    Me1->viewport()->setAutoFillBackground(true);

    L1 = MakeLabel(P1, "Spielzüge", QRect(16, 420, 62, 16), Font(verdana, 13), Navy);
    L1->adjustSize();

    LB2 = new QListWidget(P1);
    LB2->setGeometry(14, 440, 172, 196);
    LB2->setFont(Font(verdana, 12));
    MoveTabs_ = new TTabStopDelegate(LB2->font(), LB2);
    StyleList(LB2, MoveTabs_);
    MarkFocus(LB2, "QListWidget", LB2->styleSheet());
    const QColor black(Qt::black);
    SetColors(LB2, BoardBackColor(), &black);

    // The board comes right after the level list: a level chosen, the next
    // Tab goes to play it.
    // What a screen reader says of each control: the labels name the
    // controls they caption, the others are named here.
    PB1->SetPlay(&Game_);
    PB1->setAccessibleName(QString::fromUtf8(BoardName.data(), static_cast<qsizetype>(BoardName.size())));
    L2->setBuddy(C1);
    C1->setAccessibleName("Spielstufe");
    L3->setBuddy(LB1);
    LB1->setAccessibleName("Spiel");
    L1->setBuddy(LB2);
    LB2->setAccessibleName("Spielzüge");
    Me1->setAccessibleName("Anleitung");
    // The text speaks of the mouse only.
    Me1->setAccessibleDescription(QString::fromStdString("Auf dem " + std::string(BoardName) + ": " + KeysHelp()));
    L5->setAccessibleName(""); // its text, the counters, is its name
    L7->setAccessibleName("");

    setTabOrder(C1, LB1);
    setTabOrder(LB1, PB1);
    setTabOrder(PB1, LB2);
    setTabOrder(LB2, Me1);
    setTabOrder(Me1, d1);
    setTabOrder(d1, d2);
    setTabOrder(d2, d3);

    // Everything as designed; from here on placed at the window's zoom.
    using Fit = TDesignedLayout::Fit;
    Layout_.Add(PB1, Fit::Whole);
    for (QWidget* w : std::initializer_list<QWidget*>{L6, P1, C1, d1, d2, d3, Me1})
        Layout_.Add(w);
    for (QListWidget* list : {LB1, LB2})
        Layout_.Add(list, Fit::Rows);
    for (QLabel* label : {L5, L7, L2, L3, L1})
        Layout_.Add(label, Fit::ToText);
    Layout_.Add(C1->view(), Fit::Unplaced); // its font and its rows' height
    MenuFontPixels_ = font().pixelSize();
    MenuDesignHeight_ = menuBar()->sizeHint().height();
    // The smallest window, worked out once: with the menu bar as high as at
    // the smallest zoom, not as high as it is at the window's zoom now.
    setMinimumSize(WindowSizeFor(SmallestZoom));
    OwnSize_ = WindowSizeFor(1.0);
    resize(OwnSize_);

    FrameWatch_ = new QTimer(this);
    FrameWatch_->setInterval(50);

    DropDownClosed_ = new QTimer(this);
    DropDownClosed_->setSingleShot(true);
    DropDownClosed_->setInterval(0);

    ArrivalDelay_ = new QTimer(this);
    ArrivalDelay_->setSingleShot(true);
    ArrivalDelay_->setInterval(ArrivalDelayMs);

    Timer1 = new QTimer(this);
    Timer1->setInterval(TPlay::FirstReplayPause); // the playback sets its own tick
    // A coarse timer may fire up to 5 % early; the playback keeps 250 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
}

namespace {

void FocusCurrentEntry(QListWidget* list)
{
    if (!QAccessible::isActive() || !list->hasFocus() || list->currentRow() < 0)
        return;
    QAccessibleEvent event(list, QAccessible::Focus);
    event.setChild(list->currentRow());
    QAccessible::updateAccessibility(&event);
}

} // namespace

void TFparken::WireEvents()
{
    // A list that takes the focus names its current entry: Qt tells a
    // screen reader only of the list, and Debian 12's Qt offers no way to
    // ask it for the entry chosen. The list of moves, filled at the end of
    // a level, has no current entry until it gets one here: the reading
    // starts at the first, and the first Down goes on to the second.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        auto* list = qobject_cast<QListWidget*>(now);
        if (!list || (list != LB1 && list != LB2))
            return;
        if (list->currentRow() < 0 && list->count() > 0)
            list->setCurrentRow(0);
        QTimer::singleShot(0, list, [list] { FocusCurrentEntry(list); });
    });
    connect(M3, &QAction::triggered, this, &TFparken::S3Click);
    for (std::size_t g = 0; g < PuzzleGroups.size(); ++g)
        connect(NewPuzzleActions[g], &QAction::triggered, this, [this, g] { NewPuzzleClick(static_cast<int>(g)); });
    connect(PuzzleByNumberAction, &QAction::triggered, this, &TFparken::PuzzleByNumberClick);
    connect(NextPuzzleAction, &QAction::triggered, this, &TFparken::NextJamBtnClick);
    connect(RestartAction, &QAction::triggered, this, &TFparken::RestartthisjamClick);
    connect(Maker_, &TPuzzleMaker::made, this, &TFparken::NewPuzzleMade);
    connect(Maker_, &TPuzzleMaker::progressed, this, &TFparken::NewPuzzleProgressed);
    connect(Maker_, &TPuzzleMaker::failed, this, &TFparken::NewPuzzleFailed);
    connect(ProgressDelay_, &QTimer::timeout, this, &TFparken::ShowNewPuzzleProgress);
    connect(Progress_, &QProgressDialog::canceled, this, &TFparken::CancelNewPuzzle);
    connect(ArrivalDelay_, &QTimer::timeout, this, &TFparken::TellArrival);
    connect(ProgressSpeech_, &QTimer::timeout, this, &TFparken::SpeakNewPuzzleProgress);
    connect(Canvas, &TFormCanvas::painting, this, &TFparken::FormPaint);
    connect(Canvas, &TFormCanvas::resized, this, &TFparken::ApplyZoom);
    connect(PB1, &TPaintBox::paintRequested, this, &TFparken::ImagePaint);
    connect(PB1, &TPaintBox::canvasMade, this, &TFparken::PaintWholeBoard);
    connect(PB1, &TPaintBox::mouseDown, this, &TFparken::PB1MouseDown);
    connect(PB1, &TPaintBox::mouseMove, this, &TFparken::PB1MouseMove);
    connect(PB1, &TPaintBox::mouseUp, this, &TFparken::PB1MouseUp);
    PB1->SetKeyHandler([this](int key, bool autoRepeat) { return PB1KeyDown(key, autoRepeat); });
    connect(PB1, &TPaintBox::focusChanged, this, [this] {
        RepaintBoard(false);
        // After Qt has told the board's own focus, so that the vehicle with
        // the keyboard is where the screen reader ends up.
        QTimer::singleShot(0, PB1, [this] {
            TBoardAccessible::KeyboardMoved(PB1);
            KeyboardHeard_ = KeyboardHeard_ || (PB1->hasFocus() && Game_.KeyVehicle() != 0);
            // A level that came a moment ago is told once its lists' and
            // the focus's events have passed.
            if (ArrivalDelay_->isActive())
                ArrivalDelay_->start();
            else
                TellArrival();
        });
    });
    connect(C1, &QComboBox::activated, this, &TFparken::C1Change);
    // LB1Click runs for the player's choice only: a change of the current
    // row by keys or by a press, or a click on the entry already chosen.
    LB1Viewport_ = LB1->viewport();
    LB1Viewport_->installEventFilter(this);
    connect(LB1, &QListWidget::currentRowChanged, this, [this] {
        if (LB1Pressing_)
            LB1ChangedByPress_ = true;
        LB1Click();
    });
    connect(LB1, &QListWidget::itemClicked, this, [this] {
        if (!LB1ChangedByPress_)
            LB1Click();
        LB1ChangedByPress_ = false;
    });
    // Return and Enter press the focused button, as Space does.
    for (QPushButton* button : Buttons())
        button->installEventFilter(this);
    connect(d1, &QPushButton::clicked, this, [this] { UndoBtnClick(); });
    connect(d2, &QPushButton::clicked, this, [this] { HintBtnClick(); });
    connect(d3, &QPushButton::clicked, this, [this] { SolveItClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(DropDownClosed_, &QTimer::timeout, this, [this] { DropDownClosing_ = false; });
    connect(FrameWatch_, &QTimer::timeout, this, &TFparken::FrameWatched);
}

bool TFparken::eventFilter(QObject* watched, QEvent* event)
{
    if (ProgressKey(watched, event))
        return true;
    if (watched == C1 && event->type() == QEvent::Wheel && !C1->hasFocus())
        return true; // a wheel passing over the panel must not discard the game
    // Compared by the pointers kept, never asked of the controls: as the
    // controls go, the filter still sees their children's last events.
    if (watched == DropDownPopup_ && event->type() == QEvent::Hide) {
        // The Esc that closes the drop-down list reaches the window's Esc
        // shortcut as well, within the same key event; the flag lasts until
        // the event loop turns once more.
        DropDownClosing_ = true;
        DropDownClosed_->start();
    }
    const auto buttons = Buttons();
    if (event->type() == QEvent::KeyPress && std::find(buttons.begin(), buttons.end(), watched) != buttons.end()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    if (watched == LB1Viewport_) {
        if (event->type() == QEvent::MouseButtonPress) {
            LB1Pressing_ = true;
            LB1ChangedByPress_ = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            LB1Pressing_ = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFparken::S3Click()
{
    if (!DropDownClosing_)
        close();
}

void TFparken::FitMemo()
{
    // The memo's lines were laid out in Verdana; where another font stands
    // in and needs more room, a smaller size keeps all of the text in view.
    QFont font = Me1->font();
    const auto fits = [this] {
        QTextCursor end(Me1->document());
        end.movePosition(QTextCursor::End);
        return Me1->cursorRect(end).bottom() < Me1->viewport()->height();
    };
    const int smallest = std::max(SmallestTextPixels, ZoomLength(MinimumMemoPixels, Zoom()));
    while (!fits() && font.pixelSize() > smallest) {
        font.setPixelSize(font.pixelSize() - 1);
        Me1->setFont(font);
    }
}

void TFparken::Formactivate()
{
    if (Game_.Ready())
        return;
    FitMemo();
    CaseLines = LevelLines_;
    Shelf_.Load(CaseLines);
    FillLevelLists();
    ShownumbersClick();
    if (Shelf_.empty()) {
        // Nothing to play: the lists stay empty and the buttons off.
        FitBoard();
        Game_.BeginPlay(false);
        return;
    }
    CaseNo = 1;
    {
        const QSignalBlocker block(LB1);
        LB1->setCurrentRow(0);
    }
    FitBoard();
    Game_.BeginPlay(true);
    LB1Click();
}

void TFparken::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Formactivate();
}

void TFparken::setVisible(bool visible)
{
    // Placed before the window first exists on the screen: only then is the
    // position taken as that of the frame, title bar included, which the
    // window manager adds later.
    if (visible && !CenteredOnce_ && !testAttribute(Qt::WA_WState_Created)) {
        FitTheScreen(true);
        CenteredOnce_ = true;
    }
    QMainWindow::setVisible(visible);
    if (visible)
        WaitForFrame();
}

void TFparken::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Formactivate();
    // Maximised or full screen: the size the window manager gave it just
    // before is not one the player chose.
    if (event->type() == QEvent::WindowStateChange && (isMaximized() || isFullScreen()))
        ChosenSize_ = ChosenBefore_;
}

void TFparken::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The client area's new size has placed everything (ApplyZoom); the
    // menu bar's font follows the window's.
    ZoomMenuBar();
    NoteChosenSize();
}

void TFparken::closeEvent(QCloseEvent* event)
{
    // A search that pumps messages must not outlive the window, nor a generation.
    StopNewPuzzle();
    Game_.CancelRunningWork();
    QMainWindow::closeEvent(event);
}

void TFparken::Pause(int milliseconds)
{
    if (Pause_) {
        Pause_(milliseconds);
        return;
    }
    RepaintingPause(milliseconds);
}

void TFparken::RepaintingPause(int milliseconds)
{
    // Nothing may happen in a pause: no input, no timer (a playback tick
    // or a test's watcher), no socket. What the window system asks to be
    // painted again (a window moved away) is painted all the same.
    constexpr auto only =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed()) {
        QCoreApplication::processEvents(only);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 5)));
    }
}

} // namespace stellhof
