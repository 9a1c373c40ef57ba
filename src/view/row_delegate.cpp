// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/row_delegate.h"

namespace stellhof {

void TRowDelegate::SetRowHeight(int pixels)
{
    if (pixels == RowHeight_)
        return;
    RowHeight_ = pixels;
    emit sizeHintChanged(QModelIndex()); // the view lays its rows out anew
}

QSize TRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (RowHeight_ > 0)
        size.setHeight(RowHeight_);
    return size;
}

} // namespace stellhof
