// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace stellhof {

// The window's style, but for the arrows it draws, which follow the
// window's zoom: the style draws an arrow no larger than its own fixed
// size, so that a zoomed drop-down box kept a desktop-sized arrow. The
// arrow is drawn as at zoom 1 and scaled, so zoom 1 keeps its pixels.
class TZoomedArrowStyle : public QProxyStyle {
public:
    explicit TZoomedArrowStyle(const QString& key) : QProxyStyle(key) {}

    void SetZoom(qreal zoom) { Zoom_ = zoom; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    qreal Zoom_ = 1.0;
};

} // namespace stellhof
