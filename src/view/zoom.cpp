// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/zoom.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace stellhof {

int ZoomLength(int designed, qreal zoom)
{
    const int zoomed = qRound(designed * zoom);
    return designed > 0 ? std::max(1, zoomed) : zoomed;
}

qreal ZoomToFit(const QSize& room, const QSize& designed)
{
    const qreal zoom = std::min(qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height());
    return std::max(SmallestZoom, zoom);
}

int ZoomedRowPixels(const QFont& font, qreal zoom)
{
    return std::max(ZoomLength(DesignedRowPixels, zoom), QFontMetrics(font).height());
}

QString ZoomStyleSheet(const QString& sheet, qreal zoom)
{
    static const QRegularExpression pixels(QStringLiteral("\\b(\\d+)px\\b"));
    QString zoomed;
    qsizetype done = 0;
    for (auto it = pixels.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        zoomed += QStringView(sheet).mid(done, m.capturedStart() - done);
        zoomed += QString::number(ZoomLength(m.captured(1).toInt(), zoom)) + QStringLiteral("px");
        done = m.capturedEnd();
    }
    zoomed += QStringView(sheet).mid(done);
    return zoomed;
}

} // namespace stellhof
