// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/puzzle_number_dialog.h"

#include "levels/generator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace stellhof {

TPuzzleNumberDialog::TPuzzleNumberDialog(int group, Announcer announce, QWidget* parent)
    : QDialog(parent), Announce_(std::move(announce))
{
    setWindowTitle("Aufgabe nach Nummer");
    Group_ = new QComboBox(this);
    for (const PuzzleGroup& g : PuzzleGroups)
        Group_->addItem(QString::fromUtf8(g.Name.data(), static_cast<qsizetype>(g.Name.size())));
    Group_->setCurrentIndex(group);
    Number_ = new QSpinBox(this);
    Number_->setRange(1, static_cast<int>(MostPuzzleNumber));
    Number_->setGroupSeparatorShown(false);
    auto* form = new QFormLayout(this);
    // No mnemonics in the labels: Debian 13's Orca reads a label's text as
    // it stands, '&' and all ("&Nummer:"), even for other objects later.
    form->addRow("Spielstufe:", Group_);
    form->addRow("Nummer:", Number_);
    Group_->setAccessibleName("Spielstufe");
    Number_->setAccessibleName("Nummer");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Spielen");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Group_, &QComboBox::currentIndexChanged, this, [this] { DescribeGroup(true); });
    DescribeGroup(false);
    // The group first, then its number, as a player names a puzzle; the
    // number selected, so that typing replaces it.
    setTabOrder(Group_, Number_);
    Group_->setFocus();
    Number_->selectAll();
}

void TPuzzleNumberDialog::DescribeGroup([[maybe_unused]] bool changed)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // As the window's group box: before Qt 6.8 a screen reader finds no
    // value in a closed combo box and hears no change of it.
    Group_->setAccessibleDescription(Group_->currentText());
    if (changed && Group_->hasFocus() && Announce_)
        Announce_(Group_->currentText());
#endif
}

int TPuzzleNumberDialog::Group() const { return Group_->currentIndex(); }

std::uint64_t TPuzzleNumberDialog::Number() const { return static_cast<std::uint64_t>(Number_->value()); }

} // namespace stellhof
