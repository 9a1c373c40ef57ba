// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the board's mouse events, handed to the rules of dragging.
#include "app/ustellhof.h"

#include "view/paintbox.h"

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
