// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace stellhof {

// The one rounding of the board onto the screen's pixels: a board pixel
// edge at x lies on the first screen pixel whose centre is at or after
// x × ratio. Every fill and every picture of the board is placed with it,
// so two of them never disagree by a pixel at a fractional scale.
inline int ScreenEdge(int x, qreal ratio) { return static_cast<int>(std::ceil(x * ratio - 0.5)); }

inline QRect ScreenRect(const Rect& r, qreal ratio)
{
    return QRect(QPoint(ScreenEdge(r.Left, ratio), ScreenEdge(r.Top, ratio)),
                 QPoint(ScreenEdge(r.Right, ratio) - 1, ScreenEdge(r.Bottom, ratio) - 1));
}

// A painter on a canvas drawn at the screen's resolution that works in the
// canvas's own pixels: nothing it draws is scaled or rounded again. Ratio
// is the canvas's screen pixels per board pixel: its scale times the
// window's zoom.
class ScreenPixelPainter {
public:
    ScreenPixelPainter(QImage& canvas, qreal zoom)
        : Canvas_(canvas), Scale_(canvas.devicePixelRatio()), Ratio_(Scale_ * zoom)
    {
        Canvas_.setDevicePixelRatio(1.0);
        Painter_.begin(&Canvas_);
    }
    ~ScreenPixelPainter()
    {
        Painter_.end();
        Canvas_.setDevicePixelRatio(Scale_);
    }
    ScreenPixelPainter(const ScreenPixelPainter&) = delete;
    ScreenPixelPainter& operator=(const ScreenPixelPainter&) = delete;

    QPainter& Painter() { return Painter_; }
    qreal Ratio() const { return Ratio_; } // screen pixels per board pixel

private:
    QImage& Canvas_;
    qreal Scale_;
    qreal Ratio_;
    QPainter Painter_;
};

} // namespace stellhof
