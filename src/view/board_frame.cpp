// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the double frame around the board, the exit label and the window layout.
#include "app/ustellhof.h"

#include "view/formcanvas.h"
#include "view/paintbox.h"
#include "view/vehicle_picture.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace stellhof {

// Everything here is in the designed pixels, which are the board's: the
// layout places the controls at the window's zoom.

void TFparken::FitBoard()
{
    QRect board = Layout_.Designed(PB1);
    const int side = std::min(board.width(), board.height());
    board.setSize({side, side});
    Layout_.SetDesigned(PB1, board);
    Geometry g;
    TCase::ComputeGeometry({0, 0, side, side}, g);
    Game_.SetGeometry(g);
    PlaceExitLabel();
}

void TFparken::FormPaint(QPainter& canvas)
{
    // The panel's colour down the left, the layout centred in the rest.
    const QRect panel = P1->geometry();
    canvas.fillRect(QRect(0, 0, panel.right() + 1, Canvas->height()), BoardBackColor());
    if (!Game_.Ready())
        return;
    const qreal zoom = Layout_.Zoom();
    canvas.save();
    canvas.translate(Layout_.Origin());
    canvas.scale(zoom, zoom);
    const QRect pb = Layout_.Designed(PB1);
    DrawFrame({pb.left(), pb.top(), pb.left() + pb.width(), pb.top() + pb.height()}, Game_.Board().Geometry, canvas);
    canvas.restore();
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
    UseOutline(canvas, canvas.device()->devicePixelRatio() * Layout_.Zoom());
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
        const QRect pb = Layout_.Designed(PB1);
        const int side = g.Pitch - g.Gap;
        QRect label = Layout_.Designed(L6);
        label.setSize({side, side});
        // The goal's cell gives the exit's row or column.
        const Rect goal = g.CellRect({Game_.Board().GoalCol, Game_.Board().GoalRow});
        const int rowTop = pb.top() + goal.Top;
        const int colLeft = pb.left() + goal.Left;
        switch (Game_.Board().ExitDir) {
        case DirLeft: label.moveTopLeft({pb.left() + g.OffsetX - side, rowTop}); break;
        case DirRight: label.moveTopLeft({pb.left() + BoardCells * g.Pitch, rowTop}); break;
        case DirUp: label.moveTopLeft({colLeft, pb.top() + g.OffsetY - side}); break;
        case DirDown: label.moveTopLeft({colLeft, pb.top() + pb.height()}); break;
        default: break;
        }
        Layout_.SetDesigned(L6, label);
    }
    L6->raise(); // above the board and the frame where they meet
    L6->setVisible(true);
}

void TFparken::FormResize()
{
    // The window's outer width as designed: the client's designed width and
    // the border the platform puts round it.
    const int fw = ClientDesign.width() + frameGeometry().width() - width();
    const int pw = Layout_.Designed(P1).width();
    const auto moveLeft = [this](QWidget* w, int left) {
        QRect designed = Layout_.Designed(w);
        designed.moveLeft(left);
        Layout_.SetDesigned(w, designed);
    };
    moveLeft(L5, (fw - pw) / 2 + pw - 150);
    moveLeft(PB1, pw + (fw - pw - 480) / 2);
    PlaceExitLabel();
}

} // namespace stellhof
