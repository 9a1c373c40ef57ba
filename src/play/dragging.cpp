// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the board's mouse and key events, handed to the rules of dragging.
#include "app/ustellhof.h"

#include "play/spoken_board.h"
#include "view/board_accessible.h"
#include "view/paintbox.h"

#include <QAccessible>
#include <QCursor>

namespace stellhof {

void TFparken::PB1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton)
        PressVehicle(x, y);
}

void TFparken::PB1MouseMove(int x, int y) { DragVehicle(x, y); }

void TFparken::PB1MouseUp(Qt::MouseButton button, int /*x*/, int /*y*/)
{
    if (button == Qt::LeftButton)
        FinishDrag();
}

bool TFparken::PB1KeyDown(int key, bool autoRepeat)
{
    // The board's keys: arrows walk from vehicle to vehicle, or drive the
    // one held along its axis; Space and Return take it and put it down.
    std::uint8_t dir = 0;
    switch (key) {
    case Qt::Key_Left: dir = DirLeft; break;
    case Qt::Key_Right: dir = DirRight; break;
    case Qt::Key_Up: dir = DirUp; break;
    case Qt::Key_Down: dir = DirDown; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!autoRepeat) // a held key takes and puts down only once
            KeyTakeOrPutDown();
        return true;
    default: return false;
    }
    if (KeyHolds())
        KeyDrive(dir);
    else
        KeyToNearest(dir);
    return true;
}

void TFparken::ShowKeyboard()
{
    if (PB1->hasFocus())
        RepaintBoard(false);
    TBoardAccessible::KeyboardMoved(PB1);
}

void TFparken::Announce(const std::string& words) { TBoardAccessible::Announce(PB1, QString::fromStdString(words)); }

void TFparken::AnnounceStep([[maybe_unused]] const std::string& words)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    Announce(words);
#else
    // The desktops of Qt 6.8 (Debian 13's Orca 48) speak the focused
    // vehicle's new name, "grüner Lastwagen, Spalten 2 bis 4, Zeile 6";
    // the place announced beside it was heard twice.
#endif
}

void TFparken::TellExitOnArrival()
{
    // Where the exit is, once a level, when the keyboard arrives on the
    // board; which keys play, once a window.
    if (!QAccessible::isActive() || !PB1->hasFocus() || ExitTold_ || !Ready())
        return;
    ExitTold_ = true;
    std::string words = ExitWords(Board());
    if (!KeysTold_)
        words += ". " + KeysHelp();
    KeysTold_ = true;
    Announce(words);
}

bool TFparken::WarpPointer(int x, int y)
{
    const QPoint global = PB1->mapToGlobal(QPoint(x, y));
    if (Warp_)
        return Warp_(global);
    // Some platforms (Wayland) do not let a program move the pointer.
    QCursor::setPos(global);
    return (QCursor::pos() - global).manhattanLength() <= 2;
}

} // namespace stellhof
