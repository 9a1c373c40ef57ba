// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/zoomed_arrow_style.h"

#include <QPainter>
#include <QStyleOption>

namespace stellhof {

// Arrows at a zoom other than 1 are drawn by the base style into a box shrunk by the zoom, through
// a painter enlarged by it; every other element passes straight through.
void TZoomedArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const bool arrow = element == PE_IndicatorArrowDown || element == PE_IndicatorArrowUp ||
                       element == PE_IndicatorArrowLeft || element == PE_IndicatorArrowRight;
    if (!arrow || qFuzzyCompare(Zoom_, 1.0)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The box the arrow has at zoom 1, round the same centre, drawn scaled.
    const QPointF centre = QRectF(option->rect).center();
    // At zoom 1.5 a box of 30 pixels is asked for as 20, and the scaling brings it back to 30.
    const QSizeF designed = QSizeF(option->rect.size()) / Zoom_;
    QStyleOption atOne(*option);
    atOne.rect = QRectF(centre - QPointF(designed.width(), designed.height()) / 2, designed).toRect();
    painter->save();
    // The last of these calls acts on a point first: the centre goes to the origin, is scaled
    // there and returns, so the arrow grows in place.
    painter->translate(centre);
    painter->scale(Zoom_, Zoom_);
    painter->translate(-centre);
    QProxyStyle::drawPrimitive(element, &atOne, painter, widget);
    painter->restore();
}

} // namespace stellhof
