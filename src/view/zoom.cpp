// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/zoom.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace stellhof {

// Carries designed pixel lengths to another zoom, in numbers and in style sheets, and finds the
// zoom for a given room.
int ZoomLength(int designed, qreal zoom)
{
    const int zoomed = qRound(designed * zoom);
    return designed > 0 ? std::max(1, zoomed) : zoomed;
}

qreal ZoomToFit(const QSize& room, const QSize& designed)
{
    // The tighter side decides: 921 × 676 in a room of 1842 × 1014 gives min(2, 1.5) = 1.5.
    const qreal zoom = std::min(qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height());
    return std::max(SmallestZoom, zoom);
}

int ZoomedRowPixels(const QAbstractItemView& list, qreal zoom)
{
    // The style centres the line with its margins in the row: a row lower
    // than it asks for cuts the tops of the letters, and the dots of an
    // umlaut first.
    QStyleOptionViewItem line;
    line.initFrom(&list);
    line.font = list.font();
    line.fontMetrics = QFontMetrics(list.font());
    line.features = QStyleOptionViewItem::HasDisplay;
    line.text = QStringLiteral("Äg");
    const int needs = list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), &list).height();
    return std::max({ZoomLength(DesignedRowPixels, zoom), QFontMetrics(list.font()).height(), needs});
}

QString ZoomStyleSheet(const QString& sheet, qreal zoom)
{
    static const QRegularExpression pixels(QStringLiteral("\\b(\\d+)px\\b"));
    QString zoomed;
    // The end of the last match; what lies between two matches is copied unchanged.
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
