// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/level_list.h"

namespace stellhof {

void TLevelList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // all but the focus event of QListView's
}

} // namespace stellhof
