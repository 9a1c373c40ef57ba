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
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <utility>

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

// The target's mark, which no other vehicle carries: a light arrow with a
// dark edge in the middle of its picture, pointing to the exit, a third of
// the car's width across, clear of the centres of its cells. Its edge is
// not the outline's black, which marks only where a vehicle ends.
const QColor ArrowFill(Qt::white);
const QColor ArrowEdge(0x40, 0x40, 0x40);

QPolygon ExitArrow(const Rect& rect, std::uint8_t exitDir)
{
    const int w = rect.Right - rect.Left - 2; // inside the outline's box
    const int h = rect.Bottom - rect.Top - 2;
    const int across = std::min(w, h) / 3;
    const int length = 2 * across;
    const int head = across * 4 / 5;
    const int shaft = across * 2 / 5;
    const int tail = -length / 2;
    const int neck = length / 2 - head;
    const int tip = length / 2;
    const QPoint centre(rect.Left + w / 2, rect.Top + h / 2);
    // Pointing right; turned toward the exit.
    const QPoint right[] = {{tail, -shaft / 2}, {neck, -shaft / 2}, {neck, -across / 2}, {tip, 0},
                            {neck, across / 2}, {neck, shaft / 2},  {tail, shaft / 2}};
    QPolygon arrow;
    for (const QPoint& p : right) {
        switch (exitDir) {
        case DirLeft: arrow << centre + QPoint(-p.x(), p.y()); break;
        case DirUp: arrow << centre + QPoint(p.y(), -p.x()); break;
        case DirDown: arrow << centre + QPoint(p.y(), p.x()); break;
        default: arrow << centre + p; break;
        }
    }
    return arrow;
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
        const TCase& board = Game_.Board();
        if (board.Target >= 1 && board.Target <= board.VehicleCount && &vehicle == &board.Vehicle(board.Target)) {
            QPen edge = canvas.pen(); // the outline's width at every zoom
            edge.setColor(ArrowEdge);
            canvas.setPen(edge);
            canvas.setBrush(ArrowFill);
            canvas.drawPolygon(ExitArrow(rect, board.ExitDir));
        }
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
    // gap wide; the whole gap while the vehicle is held. It never covers
    // the vehicle's outline or the pixel of margin beyond its right and
    // bottom lines, which a zoom below 1 can round away: there the ring
    // keeps a screen pixel off the outline. Where the board ends beside the
    // vehicle there is no gap: that side of the ring lies just inside the
    // outline, along its straight part, clear of the rounded corners.
    if (!PB1->hasFocus() || Game_.KeyVehicle() == 0)
        return;
    const Tvehicle& v = Game_.Board().Vehicle(Game_.KeyVehicle());
    if (!v.OnBoard)
        return;
    const int width = Game_.KeyHolds() ? Game_.Board().Geometry.Gap : std::max(1, Game_.Board().Geometry.Gap / 2);
    const Rect& b = v.Bounds;
    const QRect board = Layout_.Designed(PB1);
    const auto edge = [ratio](int x) { return ScreenEdge(x, ratio); };
    const int line = OutlineWidth(ratio);
    // The outline lies on the first and the next to last board pixel of
    // the picture, across and down, round corners of an ellipse half the
    // shorter side wide (makeimage). Its straight part begins a board
    // pixel or two past the corner's radius, where a curve drawn on the
    // screen's pixels has reached the line.
    const int ellipse = std::min(v.Width, v.Height) / 2;
    const int radius = (ellipse + 1) / 2 + 2;
    const Footprint f = FootprintOf(v);
    const bool leftEdge = f.First.Col == 1;
    const bool topEdge = f.First.Row == 1;
    const bool rightEdge = f.Last().Col == BoardCells;
    const bool bottomEdge = f.Last().Row == BoardCells;
    // Outside the outline, in screen pixels, first and last of each band.
    const int leftFrom = edge(b.Left - width);
    const int leftTo = edge(b.Left) - 1;
    const int topFrom = edge(b.Top - width);
    const int topTo = edge(b.Top) - 1;
    const int rightFrom = std::max(edge(b.Right), edge(b.Right - 2) + line + 1);
    const int rightTo = std::max(edge(b.Right + width) - 1, rightFrom);
    const int bottomFrom = std::max(edge(b.Bottom), edge(b.Bottom - 2) + line + 1);
    const int bottomTo = std::max(edge(b.Bottom + width) - 1, bottomFrom);
    // The bands outside join at the corners; along a side at the board's
    // edge they run to the vehicle's end.
    const int x0 = leftEdge ? edge(b.Left) : leftFrom;
    const int x1 = rightEdge ? edge(std::min(b.Right, board.width())) - 1 : rightTo;
    const int y0 = topEdge ? edge(b.Top) : topFrom;
    const int y1 = bottomEdge ? edge(std::min(b.Bottom, board.height())) - 1 : bottomTo;
    // Inside, along the straight part of a side.
    const int alongX0 = edge(b.Left + radius);
    const int alongX1 = edge(b.Right - 2 - radius) - 1;
    const int alongY0 = edge(b.Top + radius);
    const int alongY1 = edge(b.Bottom - 2 - radius) - 1;
    const auto insideAfter = [&](int side) { // the band inside a left or top line
        const int from = std::max(edge(side + 1), edge(side) + line);
        return std::pair{from, std::max(edge(side + 1 + width), from + 1) - 1};
    };
    const auto insideBefore = [&](int far) { // the band inside a right or bottom line
        const int to = edge(far - 2) - 1;
        return std::pair{std::min(edge(far - 2 - width), to), to};
    };
    const QColor colour = FocusColor();
    const auto band = [&](int left, int top, int right, int bottom) {
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
    };
    if (leftEdge) {
        const auto [from, to] = insideAfter(b.Left);
        band(from, alongY0, to, alongY1);
    } else {
        band(leftFrom, y0, leftTo, y1);
    }
    if (topEdge) {
        const auto [from, to] = insideAfter(b.Top);
        band(alongX0, from, alongX1, to);
    } else {
        band(x0, topFrom, x1, topTo);
    }
    if (rightEdge) {
        const auto [from, to] = insideBefore(b.Right);
        band(from, alongY0, to, alongY1);
    } else {
        band(rightFrom, y0, rightTo, y1);
    }
    if (bottomEdge) {
        const auto [from, to] = insideBefore(b.Bottom);
        band(alongX0, from, alongX1, to);
    } else {
        band(x0, bottomFrom, x1, bottomTo);
    }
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
