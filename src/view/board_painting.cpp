// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: vehicle pictures and painting the board into the paint box's canvas.
#include "app/ustellhof.h"

#include "view/formcanvas.h"
#include "view/paintbox.h"
#include "view/vehicle_picture.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace stellhof {

namespace {

QRect FillRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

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

void TFparken::DrawVehicle(int k)
{
    Tvehicle& v = Board.Vehicle(k);
    if (!v.OnBoard)
        return;
    const qreal ratio = PB1->canvas().devicePixelRatio();
    const auto* picture = dynamic_cast<const VehiclePicture*>(v.Image.get());
    if (picture && !qFuzzyCompare(picture->Ratio, ratio)) {
        v.Image.reset(); // drawn for a screen of another scale
        picture = nullptr;
    }
    if (!picture && v.Width > 0 && v.Height > 0) {
        auto made = std::make_unique<VehiclePicture>(v.Width, v.Height, ratio);
        made->Image.setDevicePixelRatio(ratio); // drawn in board pixels
        QPainter painter(&made->Image);
        makeimage(v, painter, {0, 0, v.Width, v.Height});
        painter.end();
        made->Image.setDevicePixelRatio(1.0);
        picture = made.get();
        v.Image = std::move(made);
    }
    if (!picture)
        return;
    // Copied pixel for pixel onto whole screen pixels, the first one whose
    // centre lies in the picture's place, as the board's fills take them; a
    // picture between two screen pixels would be resampled.
    QPainter painter(&PB1->canvas());
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const Rect& b = v.Bounds;
    painter.drawImage(QPointF(std::ceil(b.Left * ratio - 0.5), std::ceil(b.Top * ratio - 0.5)), picture->Image);
}

void TFparken::ImagePaint()
{
    if (!Ready())
        return;
    // A solved board is left as it was last drawn until the next load.
    if (Board.Solved)
        return;
    PB1->canvas().fill(Qt::white);
    {
        QPainter painter(&PB1->canvas());
        const Geometry& g = Board.Geometry;
        for (int c = 1; c <= BoardCells; ++c) {
            for (int r = 1; r <= BoardCells; ++r) {
                if (Board.Grid.At(c, r) != 0)
                    continue;
                const int left = g.OffsetX + (c - 1) * g.Pitch;
                const int top = g.OffsetY + (r - 1) * g.Pitch;
                painter.fillRect(FillRect(left, top, left + g.Inner, top + g.Inner), BoardBackColor());
            }
        }
    }
    for (int k = 1; k <= Board.VehicleCount; ++k)
        DrawVehicle(k);
}

void TFparken::ShowStep()
{
    DrawVehicle(CarNo);
    const Tvehicle& v = Board.Vehicle(CarNo);
    const Rect& b = v.Bounds;
    const int pitch = Board.Geometry.Pitch;
    const int gap = Board.Geometry.Gap;
    QRect square;
    QRect gapStrip;
    switch (StepDir) {
    case DirLeft:
        if (v.Col + v.Size <= 6) {
            square = FillRect(b.Right + gap, b.Top, b.Right + pitch, b.Bottom);
            gapStrip = FillRect(b.Right, b.Top, b.Right + gap, b.Bottom);
        }
        break;
    case DirRight:
        if (v.Col >= 2) {
            square = FillRect(b.Left - pitch, b.Top, b.Left - gap, b.Bottom);
            gapStrip = FillRect(b.Left - gap, b.Top, b.Left, b.Bottom);
        }
        break;
    case DirUp:
        if (v.Row + v.Size <= 6) {
            square = FillRect(b.Left, b.Bottom + gap, b.Right, b.Bottom + pitch);
            gapStrip = FillRect(b.Left, b.Bottom, b.Right, b.Bottom + gap);
        }
        break;
    case DirDown:
        if (v.Row >= 2) {
            square = FillRect(b.Left, b.Top - pitch, b.Right, b.Top - gap);
            gapStrip = FillRect(b.Left, b.Top - gap, b.Right, b.Top);
        }
        break;
    default: break;
    }
    if (square.isValid()) {
        QPainter painter(&PB1->canvas());
        painter.fillRect(square, BoardBackColor());
        painter.fillRect(gapStrip, Qt::white);
    }
    PB1->drawDirect();
}

void TFparken::RepaintBoard(bool now)
{
    if (now) {
        ImagePaint();
        PB1->drawDirect();
    } else {
        PB1->invalidate();
    }
}

void TFparken::ShownumbersClick()
{
    for (int k = 1; k <= Board.VehicleCount; ++k)
        Board.Vehicle(k).Image.reset();
    Canvas->update();
    PB1->invalidate();
}

} // namespace stellhof
