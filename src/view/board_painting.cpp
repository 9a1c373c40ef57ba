// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: vehicle pictures and painting the board into the paint box's canvas.
#include "app/ustellhof.h"

#include "view/board_accessible.h"
#include "view/formcanvas.h"
#include "view/paintbox.h"
#include "view/screen_painter.h"
#include "view/vehicle_picture.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace stellhof {

namespace {

QRect FillRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The focus colour of the window's other controls.

Qt::BrushStyle QtBrushStyle(std::uint8_t style)
{
    switch (style) {
    case 0: return Qt::SolidPattern;
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

} // namespace

void TFparken::makeimage(const Tvehicle& vehicle, QPainter& canvas, const Rect& rect) const
{
    const int w = rect.Right - rect.Left;
    const int h = rect.Bottom - rect.Top;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.fillRect(FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom), BoardBackColor());
    const QColor colour = ToQColor(vehicle.Color);
    if (vehicle.Shape == 5)
        return;
    if (vehicle.Shape == 2) {
        // Outline with the pen, inside in the vehicle's colour; the last
        // column and row of the picture keep the board colour.
        const int r = w >= h ? h / 2 : w / 2;
        canvas.save();
        UseOutline(canvas);
        canvas.setBrush(colour);
        canvas.drawRoundedRect(QRect(rect.Left, rect.Top, w - 2, h - 2), r / 2.0, r / 2.0, Qt::AbsoluteSize);
        canvas.restore();
    } else {
        // No outline to stop a fill: the whole picture takes the colour.
        canvas.fillRect(FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom), colour);
    }
    if (vehicle.BrushStyle == 0)
        return;
    if (vehicle.Shape == 2) {
        canvas.save();
        UseOutline(canvas);
        canvas.setBrush(QBrush(ToQColor(vehicle.Color ^ 0xFFFFFFu), QtBrushStyle(vehicle.BrushStyle)));
        canvas.drawRoundedRect(QRect(rect.Left, rect.Top, w - 1, h - 1), 10.0, 10.0, Qt::AbsoluteSize);
        canvas.restore();
    }
}

const QImage* TFparken::VehiclePictureOf(int k, qreal ratio)
{
    const Tvehicle& v = Game_.Board().Vehicle(k);
    const QRect place = ScreenRect(v.Bounds, ratio);
    const QPointF phase(v.Bounds.Left * ratio - place.left(), v.Bounds.Top * ratio - place.top());
    const auto* picture = dynamic_cast<const VehiclePicture*>(v.Image.get());
    if (picture &&
        (!qFuzzyCompare(picture->Ratio, ratio) || picture->Phase != phase || picture->Image.size() != place.size())) {
        v.Image.reset(); // drawn for another scale, or another place between the screen's pixels
        picture = nullptr;
    }
    if (!picture && v.Width > 0 && v.Height > 0) {
        auto made = std::make_unique<VehiclePicture>(place.size(), ratio, phase);
        // Drawn in board pixels through the painter's own scale: a device
        // pixel ratio below 1 would not scale the painter, and the picture
        // would lose its right and bottom end.
        made->Image.fill(BoardBackColor()); // where the shifted picture leaves a sliver
        QPainter painter(&made->Image);
        // The outline's shift would push the first line off the picture's
        // first pixel where the exact corner lies further before it.
        const qreal keep = -OutlineShift(ratio);
        painter.translate(std::max(phase.x(), keep), std::max(phase.y(), keep));
        painter.scale(ratio, ratio);
        makeimage(v, painter, {0, 0, v.Width, v.Height});
        painter.end();
        picture = made.get();
        v.Image = std::move(made);
    }
    return picture ? &picture->Image : nullptr;
}

void TFparken::PaintBoardArea(ScreenPixelPainter& screen, const QRect& area)
{
    // The whole board as it stands, inside area only: the white ground,
    // the empty cells, the vehicles and the keyboard's mark. A step and a
    // full repaint both paint through here, so a step leaves exactly what a
    // full repaint of the same position shows.
    QPainter& painter = screen.Painter();
    const qreal ratio = screen.Ratio();
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    // Nothing past the board's designed pixels: the last column and row of
    // cells reach a pixel beyond them, which at zoom 1 lies off the box, and
    // which at another zoom and scale would show across and not down.
    const QRect designed = Layout_.Designed(PB1);
    painter.setClipRect(ScreenRect({0, 0, designed.width(), designed.height()}, ratio), Qt::IntersectClip);
    const Geometry& g = Game_.Board().Geometry;
    for (int c = 1; c <= BoardCells; ++c) {
        for (int r = 1; r <= BoardCells; ++r) {
            if (Game_.Board().Grid.At(c, r) != 0)
                continue;
            const int left = g.OffsetX + (c - 1) * g.Pitch;
            const int top = g.OffsetY + (r - 1) * g.Pitch;
            painter.fillRect(ScreenRect({left, top, left + g.Inner, top + g.Inner}, ratio), BoardBackColor());
        }
    }
    for (int k = 1; k <= Game_.Board().VehicleCount; ++k) {
        const Tvehicle& v = Game_.Board().Vehicle(k);
        if (!v.OnBoard || !ScreenRect(v.Bounds, ratio).intersects(area))
            continue;
        if (const QImage* picture = VehiclePictureOf(k, ratio))
            painter.drawImage(QPoint(ScreenEdge(v.Bounds.Left, ratio), ScreenEdge(v.Bounds.Top, ratio)), *picture);
    }
    PaintKeyboardMark(painter, ratio);
    painter.restore();
}

void TFparken::PaintKeyboardMark(QPainter& painter, qreal ratio) const
{
    // A ring in the gap round the vehicle that has the keyboard, half the
    // gap wide; the whole gap while the vehicle is held.
    if (!PB1->hasFocus() || Game_.KeyVehicle() == 0)
        return;
    const Tvehicle& v = Game_.Board().Vehicle(Game_.KeyVehicle());
    if (!v.OnBoard)
        return;
    const int width = Game_.KeyHolds() ? Game_.Board().Geometry.Gap : std::max(1, Game_.Board().Geometry.Gap / 2);
    const Rect& b = v.Bounds;
    // Where the board ends beside the vehicle there is no gap: that side of
    // the ring lies just inside the vehicle instead.
    Rect in = b;
    Rect out{b.Left - width, b.Top - width, b.Right + width, b.Bottom + width};
    const Footprint f = FootprintOf(v);
    if (f.First.Col == 1)
        out.Left = b.Left, in.Left = b.Left + width;
    if (f.First.Row == 1)
        out.Top = b.Top, in.Top = b.Top + width;
    // The last row and column reach a pixel past the board's edge.
    if (f.Last().Col == BoardCells)
        out.Right = std::min(b.Right, Layout_.Designed(PB1).width()), in.Right = out.Right - width;
    if (f.Last().Row == BoardCells)
        out.Bottom = std::min(b.Bottom, Layout_.Designed(PB1).height()), in.Bottom = out.Bottom - width;
    const QRect inner = ScreenRect(in, ratio);
    const QRect outer = ScreenRect(out, ratio);
    const QColor colour = FocusColor();
    painter.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), colour);
    painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), colour);
    painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), colour);
    painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), colour);
}

void TFparken::ImagePaint()
{
    if (!Game_.Ready())
        return;
    // A solved board is left as it was last drawn until the next load.
    if (Game_.Board().Solved)
        return;
    ScreenPixelPainter screen(PB1->canvas(), PB1->Zoom());
    PaintBoardArea(screen, PB1->canvas().rect());
}

void TFparken::PaintWholeBoard()
{
    // A canvas drawn whole, solved board or not: what a solved board shows
    // is the position the steps left, which PaintBoardArea draws alike.
    if (!Game_.Ready()) {
        PB1->canvas().fill(Qt::white);
        return;
    }
    ScreenPixelPainter screen(PB1->canvas(), PB1->Zoom());
    PaintBoardArea(screen, PB1->canvas().rect());
}

void TFparken::ShowStep(std::int32_t k, std::uint8_t dir)
{
    // The vehicle's old and new place with the gap round both (where the
    // keyboard's mark may lie), painted as a full repaint would.
    const Rect& now = Game_.Board().Vehicle(k).Bounds;
    const int pitch = Game_.Board().Geometry.Pitch;
    const int gap = Game_.Board().Geometry.Gap;
    const Cell step = StepOf(dir);
    const Rect before{now.Left - step.Col * pitch, now.Top - step.Row * pitch, now.Right - step.Col * pitch,
                      now.Bottom - step.Row * pitch};
    const Rect area{std::min(now.Left, before.Left) - gap, std::min(now.Top, before.Top) - gap,
                    std::max(now.Right, before.Right) + gap, std::max(now.Bottom, before.Bottom) + gap};
    {
        ScreenPixelPainter screen(PB1->canvas(), PB1->Zoom());
        PaintBoardArea(screen, ScreenRect(area, screen.Ratio()).intersected(PB1->canvas().rect()));
    }
    PB1->drawDirect();
    TBoardAccessible::VehicleMoved(PB1, k);
}

void TFparken::RepaintBoard(bool now)
{
    TBoardAccessible::VehiclesChanged(PB1);
    if (now) {
        ImagePaint();
        PB1->drawDirect();
    } else {
        PB1->invalidate();
    }
}

void TFparken::ShownumbersClick()
{
    for (int k = 1; k <= Game_.Board().VehicleCount; ++k)
        Game_.Board().Vehicle(k).Image.reset();
    Canvas->update();
    PB1->invalidate();
}

} // namespace stellhof
