// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/screen_painter.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractItemView;

namespace stellhof {

// The window is designed in pixels for a 921 × 676 client area; at another
// size everything is drawn at the designed numbers times one zoom.

// No text is drawn smaller than this, in the desktop's pixels.
inline constexpr int SmallestTextPixels = 7;
// The smallest zoom: the smallest designed text, the memo's 11 pixels,
// stays SmallestTextPixels high.
inline constexpr qreal SmallestZoom = SmallestTextPixels / 11.0;

// A designed rectangle at a zoom, each edge rounded as the board's pixels
// are rounded onto the screen's: rectangles that meet at zoom 1 meet at
// every zoom.
inline QRect ZoomRect(const QRect& designed, qreal zoom)
{
    return ScreenRect(
        {designed.left(), designed.top(), designed.left() + designed.width(), designed.top() + designed.height()},
        zoom);
}

inline QSize ZoomSize(const QSize& designed, qreal zoom)
{
    return ZoomRect(QRect(QPoint(0, 0), designed), zoom).size();
}

// A designed length at a zoom; one that is not zero stays at least a pixel.
int ZoomLength(int designed, qreal zoom);

// The largest zoom at which designed fits into room; never below SmallestZoom.
qreal ZoomToFit(const QSize& room, const QSize& designed);

// A list's row as designed, and at a zoom: never lower than the style
// lays a line of the list's font out in, whose letters a lower row would
// cut.
inline constexpr int DesignedRowPixels = 14;
int ZoomedRowPixels(const QAbstractItemView& list, qreal zoom);

// A style sheet with each length in pixels ("14px") zoomed.
QString ZoomStyleSheet(const QString& sheet, qreal zoom);

} // namespace stellhof
