// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the designed layout at the window's zoom, the window's size
// at start and its fit to the screen's work area.
#include "app/ustellhof.h"

#include "view/formcanvas.h"
#include "view/paintbox.h"
#include "view/tabstop_delegate.h"
#include "view/zoom.h"
#include "view/zoomed_arrow_style.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace stellhof {

namespace {

// Where a window may lie on the screen. Wayland tells a client neither the
// work area nor where its window lies, and Qt's work area there is the
// whole screen: room is left for a desktop's panel (Weston's and GNOME's
// are 32 pixels high, Plasma's 44).
QRect WorkArea(const QScreen& s)
{
    constexpr int panelRoom = 48;
    QRect area = s.availableGeometry();
    if (QGuiApplication::platformName().startsWith("wayland") && area == s.geometry())
        area.setTop(area.top() + panelRoom);
    return area;
}

// The window with its frame. On Wayland the widget's frame geometry can
// leave out the frame Qt draws round the window itself (Qt 6.11 does); the
// native window's has it.
QRect Framed(const QWidget& w)
{
    const QWindow* window = w.windowHandle();
    return window ? window->frameGeometry() : w.frameGeometry();
}

} // namespace

void TFparken::ApplyZoom()
{
    // The menu bar first: its new height would resize the client area again
    // at once, and everything would be placed twice.
    const QSize before = Canvas->size();
    if (ZoomMenuBar()) {
        layout()->activate();
        if (Canvas->size() != before)
            return; // placed by the call the new size made
    }
    // The largest zoom at which the design fits the client area, centred.
    const QSize room = Canvas->size();
    const qreal zoom = ZoomToFit(room, ClientDesign);
    const QSize used = ZoomSize(ClientDesign, zoom);
    const QPoint origin(std::max(0, (room.width() - used.width()) / 2),
                        std::max(0, (room.height() - used.height()) / 2));
    if (qFuzzyCompare(zoom, Layout_.Zoom()) && origin == Layout_.Origin()) {
        // The same zoom and place (the window's first size among them):
        // only what is centred in the window's outer width.
        FormResize();
        return;
    }
    Layout_.Apply(zoom, origin);
    PB1->SetZoom(zoom);
    ArrowStyle_->SetZoom(zoom);
    MoveTabs_->FollowFont(LB2->font());
    FormResize();
    FitMemo();
    Canvas->update();
}

bool TFparken::ZoomMenuBar()
{
    // Measured on the whole window, not on the client area below the menu:
    // the menu's height then never feeds back into its own font.
    const QSize designed(ClientDesign.width(), ClientDesign.height() + MenuDesignHeight_);
    const int pixels = ZoomLength(MenuFontPixels_, ZoomToFit(size(), designed));
    if (menuBar()->font().pixelSize() == pixels)
        return false;
    QFont font = menuBar()->font();
    font.setPixelSize(pixels);
    menuBar()->setFont(font);
    return true;
}

QSize TFparken::WindowSizeFor(qreal zoom)
{
    // The menu bar measured in its font at that zoom, which is put back:
    // the window's size sets the font (ZoomMenuBar).
    const QSize client = ZoomSize(ClientDesign, zoom);
    const QFont kept = menuBar()->font();
    QFont font = kept;
    font.setPixelSize(ZoomLength(MenuFontPixels_, zoom));
    menuBar()->setFont(font);
    const int menu = menuBar()->sizeHint().height();
    menuBar()->setFont(kept);
    return {client.width(), client.height() + menu};
}

void TFparken::FitTheScreen(bool place)
{
    const QScreen* s = screen();
    if (!s || isMaximized() || isFullScreen())
        return;
    const QScopedValueRollback own(OwnResize_, true);
    HintTheSmallestSize();
    const QRect area = WorkArea(*s);
    const QSize room = area.size() - (Framed(*this).size() - size());
    // The size the player chose, in the window's pixels, as far as the
    // work area has room for it. Else the designed size, or where that
    // does not fit, the largest zoom up to the designed one at which the
    // window with its frame fits the work area; the menu bar's height is
    // measured at each zoom tried.
    QSize wanted = ChosenSize_.isValid() ? ChosenSize_.boundedTo(room).expandedTo(minimumSize()) : WindowSizeFor(1.0);
    if (!ChosenSize_.isValid() && (wanted.width() > room.width() || wanted.height() > room.height())) {
        const QSize designed(ClientDesign.width(), ClientDesign.height() + MenuDesignHeight_);
        qreal zoom = std::min(1.0, ZoomToFit(room, designed));
        wanted = WindowSizeFor(zoom);
        while (zoom > SmallestZoom && (wanted.width() > room.width() || wanted.height() > room.height())) {
            zoom = std::max(SmallestZoom, zoom - 0.005);
            wanted = WindowSizeFor(zoom);
        }
    }
    OwnSize_ = wanted;
    if (wanted != size())
        resize(wanted);
    if (place || !area.contains(Framed(*this)))
        PlaceOnScreen();
}

void TFparken::HintTheSmallestSize()
{
    // The window manager is told the smallest size in the pixels of the
    // screen the window is on, and Qt tells it again only when the size
    // changes: changed and put back, it is told in this screen's pixels.
    const QSize smallest = minimumSize();
    setMinimumSize(smallest - QSize(1, 1));
    setMinimumSize(smallest);
}

void TFparken::NoteChosenSize()
{
    // A size the window did not give itself, nor a move to a screen of
    // another scale (which keeps the screen's pixels but for their
    // rounding), nor maximising (changeEvent): the player's.
    const QSize pixels = ScreenPixels(size());
    const QSize moved = pixels - ResizedPixels_;
    const bool rescaled = std::abs(moved.width()) <= 2 && std::abs(moved.height()) <= 2;
    ChosenBefore_ = ChosenSize_;
    if (ResizedPixels_.isValid() && !OwnResize_ && size() != OwnSize_ && !rescaled && !isMaximized() && !isFullScreen())
        ChosenSize_ = size();
    ResizedPixels_ = pixels;
}

QSize TFparken::ScreenPixels(QSize size) const
{
    // In the scale of the screen the window is on: Qt 6.8 tells of the
    // resize a move to a screen of another scale makes while the window's
    // own ratio is still the old screen's.
    const QScreen* s = screen();
    return (QSizeF(size) * (s ? s->devicePixelRatio() : devicePixelRatio())).toSize();
}

void TFparken::PlaceOnScreen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    // Centred; on a screen smaller than the window its top-left corner, with
    // the title bar and the menu, stays on the screen.
    const QRect area = WorkArea(*s);
    QRect frame = Framed(*this);
    frame.moveCenter(area.center());
    move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

void TFparken::WaitForFrame()
{
    // The window manager puts its frame round the window after the window
    // is shown, and Qt tells of it by no event of its own: looked for until
    // it is there (or, with no window manager, for two seconds).
    if (PlacedInFrame_ || FrameWatch_->isActive())
        return;
    if (QWindow* window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &TFparken::ScreenChanged, Qt::UniqueConnection);
        ScreenChanged(window->screen());
    }
    FrameTries_ = 0;
    FrameWatch_->start();
}

void TFparken::FrameWatched()
{
    const bool framed = Framed(*this) != geometry();
    if (framed || ++FrameTries_ >= 40) {
        FrameWatch_->stop();
        PlacedInFrame_ = true;
        if (framed) {
            // The board is centred in the window's outer width, which has
            // only now its border.
            FormResize();
            Canvas->update();
            FitTheScreen(false);
        }
    }
}

void TFparken::ScreenChanged(QScreen* s)
{
    // Moved to another screen, or the work area changed (a panel added, the
    // resolution changed): the window is kept within it.
    if (s)
        connect(s, &QScreen::availableGeometryChanged, this, &TFparken::WorkAreaChanged, Qt::UniqueConnection);
    // Qt gives the window its size in the new screen's scale only after
    // telling of the move.
    QTimer::singleShot(0, this, [this] { FitTheScreen(false); });
}

void TFparken::WorkAreaChanged() { FitTheScreen(false); }

} // namespace stellhof
