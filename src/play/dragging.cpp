// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the board's mouse events, handed to the pointer's translator, and
// its keys, handed to the game.
#include "app/ustellhof.h"

#include "play/board_keys.h"
#include "play/spoken_board.h"
#include "view/board_accessible.h"
#include "view/paintbox.h"

#include <QAccessible>
#include <QCursor>
#include <QTimer>

namespace stellhof {

void TFparken::PB1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton)
        Pointer_.Press(x, y, [this](int atX, int atY) { return WarpPointer(atX, atY); });
}

void TFparken::PB1MouseMove(int x, int y) { Pointer_.Follow(x, y); }

void TFparken::PB1MouseUp(Qt::MouseButton button, int /*x*/, int /*y*/)
{
    if (button == Qt::LeftButton)
        Pointer_.Release();
}

// The board's key table holds Qt's key codes without Qt.
static_assert(FindBoardKey(Qt::Key_Left)->Dir == DirLeft && FindBoardKey(Qt::Key_Right)->Dir == DirRight &&
              FindBoardKey(Qt::Key_Up)->Dir == DirUp && FindBoardKey(Qt::Key_Down)->Dir == DirDown);
static_assert(FindBoardKey(Qt::Key_Space)->Action == BoardAction::TakeOrPutDown &&
              FindBoardKey(Qt::Key_Return)->Action == BoardAction::TakeOrPutDown &&
              FindBoardKey(Qt::Key_Enter)->Action == BoardAction::TakeOrPutDown);
static_assert(ControlBit == Qt::ControlModifier && FindBoardKey(Qt::Key_6)->Line == 6 &&
              FindBoardKey((Qt::ControlModifier | Qt::Key_1).toCombined())->Action == BoardAction::ReadColumn &&
              FindBoardKey((Qt::ControlModifier | Qt::Key_Left).toCombined())->Dir == DirLeft);
static_assert(FindBoardKey(Qt::Key_Z)->Action == BoardAction::ReadRow &&
              FindBoardKey(Qt::Key_S)->Action == BoardAction::ReadColumn &&
              FindBoardKey(Qt::Key_B)->Action == BoardAction::ReadBlockers &&
              FindBoardKey(Qt::Key_A)->Action == BoardAction::ReadExitWay &&
              FindBoardKey(Qt::Key_V)->Action == BoardAction::Hint &&
              FindBoardKey(Qt::Key_I)->Action == BoardAction::TellLevel &&
              FindBoardKey(Qt::Key_R)->Action == BoardAction::ToTarget &&
              FindBoardKey(Qt::Key_F)->Action == BoardAction::ReadFleet);

bool TFparken::PB1KeyDown(int key, bool autoRepeat)
{
    const BoardKey* boardKey = FindBoardKey(key);
    if (!boardKey)
        return false;
    // A player who plays or reads before the level's words came has them
    // no more: late, they broke into what the key said (I tells them).
    if (ArrivalDelay_->isActive()) {
        ArrivalDelay_->stop();
        ArrivalTold_ = true;
    }
    switch (boardKey->Action) {
    case BoardAction::Arrow:
        if (Game_.KeyHolds())
            Game_.KeyDrive(boardKey->Dir);
        else
            Game_.KeyToNearest(boardKey->Dir);
        break;
    case BoardAction::TakeOrPutDown:
        if (!autoRepeat) // a held key takes and puts down only once
            Game_.KeyTakeOrPutDown();
        break;
    case BoardAction::ReadRow: Game_.KeyReadRow(boardKey->Line); break;
    case BoardAction::ReadColumn: Game_.KeyReadColumn(boardKey->Line); break;
    case BoardAction::ReadBlockers: Game_.KeyReadBlockers(); break;
    case BoardAction::ReadExitWay: Game_.KeyReadExitWay(); break;
    case BoardAction::Hint:
        if (!autoRepeat)
            Game_.KeyHint();
        break;
    case BoardAction::TellLevel: Game_.KeyTellLevel(); break;
    case BoardAction::ToTarget: Game_.KeyToTarget(); break;
    case BoardAction::ReadFleet: Game_.KeyReadFleet(); break;
    }
    return true;
}

void TFparken::ShowKeyboard()
{
    if (PB1->hasFocus()) {
        RepaintBoard(false);
        KeyboardHeard_ = KeyboardHeard_ || Game_.KeyVehicle() != 0; // its focus names it
    }
    TBoardAccessible::KeyboardMoved(PB1);
}

void TFparken::Announce(const std::string& words) { TBoardAccessible::Announce(PB1, QString::fromStdString(words)); }

void TFparken::TellArrival()
{
    // The level's name, its exit and fewest moves, once a level, when the
    // keyboard is on the board; which keys play, once a window.
    if (!QAccessible::isActive() || !PB1->hasFocus() || ArrivalTold_ || !Game_.Ready())
        return;
    ArrivalTold_ = true;
    std::string words = ArrivalWords_.empty() ? "" : ArrivalWords_ + " ";
    ArrivalWords_.clear();
    words += LevelWords(Game_.Board(), Game_.MovesLine());
    // The vehicle with the keyboard as it now stands, where no focus has
    // named it on this level: the board kept the focus, and the keyboard
    // its number.
    if (!KeyboardHeard_ && Game_.KeyVehicle() != 0)
        words += ". " + VehicleName(Game_.Board(), Game_.KeyVehicle());
    if (!KeysTold_)
        words += ". " + KeysHelp();
    KeysTold_ = true;
    Announce(words);
}

bool TFparken::WarpPointer(int x, int y)
{
    const QPoint global = PB1->mapToGlobal(PB1->FromBoard(x, y));
    if (Warp_)
        return Warp_(global);
    // Some platforms (Wayland) do not let a program move the pointer.
    QCursor::setPos(global);
    return (QCursor::pos() - global).manhattanLength() <= 2;
}

} // namespace stellhof
