// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QSpinBox;

namespace stellhof {

// Asks for a group and a puzzle number: a puzzle to play again, or one a
// friend named.
class TPuzzleNumberDialog : public QDialog {
    Q_OBJECT
public:
    // Words for a screen reader go through announce (see DescribeGroup).
    using Announcer = std::function<void(const QString& words)>;
    TPuzzleNumberDialog(int group, Announcer announce, QWidget* parent);

    int Group() const;
    std::uint64_t Number() const;
    QComboBox* GroupBox() const { return Group_; }
    QSpinBox* NumberBox() const { return Number_; }

private:
    void DescribeGroup(bool changed);

    Announcer Announce_;
    QComboBox* Group_ = nullptr;
    QSpinBox* Number_ = nullptr;
};

} // namespace stellhof
