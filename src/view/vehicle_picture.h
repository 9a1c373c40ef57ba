// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/vehicle.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace stellhof {

// A vehicle's cached picture as the model holds it: its board pixels drawn
// at the screen's resolution, Ratio screen pixels to one, over the screen
// pixels its place on the board covers. Phase is how far its top left
// corner's exact place lies from the first of them: the picture is drawn
// shifted by it, so that its lines fall on the screen pixels where lines
// drawn on the whole board would.
class VehiclePicture : public VehicleImage {
public:
    VehiclePicture(QSize pixels, qreal ratio, QPointF phase)
        : Image(pixels, QImage::Format_RGB32), Ratio(ratio), Phase(phase)
    {
    }
    QImage Image; // in screen pixels
    qreal Ratio;
    QPointF Phase;
};

// Colour values are 0x00BBGGRR; Qt's are 0xAARRGGBB.
constexpr QRgb ToQRgb(ColorValue c) { return 0xFF000000U | (c & 0xFFU) << 16 | (c & 0xFF00U) | (c >> 16 & 0xFFU); }
inline QColor ToQColor(ColorValue c) { return QColor(ToQRgb(c)); }

inline QColor BoardBackColor() { return ToQColor(BoardBack); }
inline QColor FocusColor() { return ToQColor(FocusMark); }

// Sets the board's black lines on a painter: one board pixel wide, drawn
// as a whole number of the screen's pixels so that every line has the same
// width, starting at the first screen pixel whose centre lies in the board
// pixel, where the board's fills start too. Qt draws an aliased cosmetic
// line of one pixel at device coordinate c on pixel floor(c), and a wider
// one over the pixels whose centres lie within half its width of c; the
// shift puts c just short of the middle of the pixel (one) or of the run of
// pixels (wider). At one screen pixel per board pixel a line lies on its
// pixel unshifted, and the curves stay exactly as they have always been
// drawn.
// Ratio is the screen's pixels per board pixel.
inline int OutlineWidth(qreal ratio) { return std::max(1, qRound(ratio)); }

// How far that shift is, in screen pixels.
inline qreal OutlineShift(qreal ratio)
{
    if (qFuzzyCompare(ratio, 1.0))
        return 0.0;
    const int width = OutlineWidth(ratio);
    return (width == 1 ? 0.5 : width / 2.0) - 1.0 / 32;
}

inline void UseOutline(QPainter& painter, qreal ratio)
{
    QPen pen(Qt::black, OutlineWidth(ratio));
    pen.setCosmetic(true);
    painter.setPen(pen);
    const qreal shift = OutlineShift(ratio);
    painter.translate(shift / ratio, shift / ratio);
}

// The painter's own ratio: its device's times the scale it draws at.
inline void UseOutline(QPainter& painter)
{
    UseOutline(painter, painter.device()->devicePixelRatio() * painter.worldTransform().m11());
}

} // namespace stellhof
