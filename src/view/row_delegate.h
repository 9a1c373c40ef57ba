// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace stellhof {

// Draws a list's items in rows of one height that its owner sets: the
// rows of the window's lists follow the zoom and are never lower than
// their font.
class TRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetRowHeight(int pixels);
    int RowHeight() const { return RowHeight_; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int RowHeight_ = 0; // 0: the style's own height
};

} // namespace stellhof
