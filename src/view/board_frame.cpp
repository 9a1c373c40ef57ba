// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the double frame around the board, the exit label and the window layout.
#include "app/ustellhof.h"

#include "view/formcanvas.h"
#include "view/paintbox.h"
#include "view/vehicle_picture.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace stellhof {

void TFparken::FitBoard()
{
    if (PB1->width() > PB1->height())
        PB1->resize(PB1->height(), PB1->height());
    else
        PB1->resize(PB1->width(), PB1->width());
    Geometry g;
    TCase::ComputeGeometry({0, 0, PB1->width(), PB1->height()}, g);
    Game_.SetGeometry(g);
    PlaceExitLabel();
}

void TFparken::FormPaint(QPainter& canvas)
{
    if (!Game_.Ready())
        return;
    const QRect pb = PB1->geometry();
    DrawFrame({pb.left(), pb.top(), pb.left() + pb.width(), pb.top() + pb.height()}, Game_.Board().Geometry, canvas);
}

void TFparken::DrawFrame(const Rect& rect, const Geometry& g, QPainter& canvas) const
{
    const int w = rect.Right - rect.Left;
    const int h = rect.Bottom - rect.Top;
    const int a = 2 * g.Gap + 2;
    const int x0 = rect.Left - a + 1;
    const int y0 = rect.Top - a + 1;
    const int x1 = x0 + w + 2 * a;
    const int y1 = y0 + h + 2 * a;
    auto frame = [&canvas](int left, int top, int right, int bottom) {
        const QPoint points[] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
        canvas.drawPolyline(points, 5);
    };
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    UseOutline(canvas);
    frame(x0 + 4, y0 + 4, x1 - 4, y1 - 4);
    frame(x0, y0, x1, y1);
    canvas.restore();
}

void TFparken::PlaceExitLabel()
{
    // Moved here, never from a paint handler: Qt does not repaint a child
    // that is moved while its parent paints, and the label would vanish.
    if (!Game_.Ready())
        return;
    if (CaseNo > 0) {
        const Geometry& g = Game_.Board().Geometry;
        const QRect pb = PB1->geometry();
        const int side = g.Pitch - g.Gap;
        L6->resize(side, side);
        const int rowTop = pb.top() + g.OffsetY + (Game_.Board().GoalRow - 1) * g.Pitch;
        const int colLeft = pb.left() + g.OffsetX + (Game_.Board().GoalCol - 1) * g.Pitch;
        switch (Game_.Board().ExitDir) {
        case DirLeft: L6->move(pb.left() + g.OffsetX - L6->width(), rowTop); break;
        case DirRight: L6->move(pb.left() + 6 * g.Pitch, rowTop); break;
        case DirUp: L6->move(colLeft, pb.top() + g.OffsetY - L6->height()); break;
        case DirDown: L6->move(colLeft, pb.top() + pb.height()); break;
        default: break;
        }
    }
    L6->raise(); // above the board and the frame where they meet
    L6->setVisible(true);
}

void TFparken::FormResize()
{
    const int fw = frameGeometry().width();
    const int pw = P1->width();
    L5->move((fw - pw) / 2 + pw - 150, L5->y());
    PB1->move(pw + (fw - pw - 480) / 2, PB1->y());
    PlaceExitLabel();
}

} // namespace stellhof
