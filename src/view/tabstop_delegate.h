// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace stellhof {

// Draws list items with a tab stop at a chosen distance; a plain list
// would expand tabs to its own fixed stops.
class TTabStopDelegate : public QStyledItemDelegate {
public:
    TTabStopDelegate(qreal tabStop, QObject* parent) : QStyledItemDelegate(parent), TabStop_(tabStop) {}

    void SetTabStop(qreal tabStop) { TabStop_ = tabStop; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal TabStop_;
};

} // namespace stellhof
