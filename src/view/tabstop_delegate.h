// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/row_delegate.h"

#include <QTextOption>

namespace stellhof {

// Draws list items with a tab stop 40 dialog units wide (ten average
// characters of the list's font); a plain list would expand tabs to its own
// fixed stops.
class TTabStopDelegate : public TRowDelegate {
public:
    TTabStopDelegate(const QFont& font, QObject* parent) : TRowDelegate(parent) { FollowFont(font); }

    // The tab stop for the list's font, after a zoom changed it.
    void FollowFont(const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // As wide as the text at these tab stops, not at the view's own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTextOption TextOption() const;

    qreal TabStop_ = 0;
};

} // namespace stellhof
