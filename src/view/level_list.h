// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace stellhof {

// A list whose current entry, when the program changes it while another
// control has the focus, is not told to a screen reader as the focus: Qt's
// list view tells every change of the current entry as a focus event, and
// a screen reader then speaks as if the player had moved to the list.
class TLevelList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace stellhof
