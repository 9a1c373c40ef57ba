// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "view/row_delegate.h"

#include <QTextOption>

namespace stellhof {

// Draws list items with a tab stop at a chosen distance; a plain list
// would expand tabs to its own fixed stops.
class TTabStopDelegate : public TRowDelegate {
public:
    TTabStopDelegate(qreal tabStop, QObject* parent) : TRowDelegate(parent), TabStop_(tabStop) {}

    void SetTabStop(qreal tabStop) { TabStop_ = tabStop; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // As wide as the text at these tab stops, not at the view's own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTextOption TextOption() const;

    qreal TabStop_;
};

} // namespace stellhof
