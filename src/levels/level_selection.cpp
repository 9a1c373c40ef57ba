// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: choosing a group and a level, and loading a case onto the board.
#include "app/ustellhof.h"

#include "levels/selection.h"
#include "view/board_accessible.h"
#include "view/formcanvas.h"

#include <QComboBox>
#include <QListWidget>
#include <QTimer>

namespace stellhof {

namespace {
QStringList GroupEntries(const QComboBox* c1, int group)
{
    return group < 0 ? QStringList{} : c1->itemData(group).toStringList();
}
} // namespace

void TFparken::FillLevelList(int group)
{
    const QSignalBlocker block(LB1);
    LB1->clear();
    for (const QString& entry : GroupEntries(C1, group))
        LB1->addItem(entry.mid(2));
}

int TFparken::SelectedEntryNumber() const
{
    const QStringList entries = GroupEntries(C1, C1->currentIndex());
    const int row = LB1->currentRow();
    if (row < 0 || row >= entries.size())
        return 0;
    return EntryNumber(entries[row].toStdString());
}

void TFparken::FillLevelLists()
{
    // The shelf's groups, each with its entries.
    const QSignalBlocker block(C1);
    C1->clear();
    for (const TLevelShelf::Group& group : Shelf_.Groups()) {
        QStringList entries;
        for (const std::int32_t n : group.CaseNos)
            entries << QString::fromStdString(LevelEntry(n, Shelf_.Case(n).CaseName));
        C1->addItem(QString::fromStdString(group.Name), entries);
    }
    C1->setCurrentIndex(C1->count() > 0 ? 0 : -1);
    DescribeGroup(false);
    FillLevelList(C1->currentIndex());
    EnableNewPuzzles();
}

void TFparken::DescribeGroup([[maybe_unused]] bool changed)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8 a screen reader finds no value in a closed combo box
    // (Orca says "Spielstufe Kombinationsfeld" alone) and hears no change
    // of it: the description it reads with the focus carries the group
    // chosen, and a change by keys is announced.
    C1->setAccessibleDescription(C1->currentText());
    if (changed && C1->hasFocus())
        Announce(C1->currentText().toStdString());
#endif
}

void TFparken::C1Change()
{
    const QStringList entries = GroupEntries(C1, C1->currentIndex());
    if (entries.isEmpty())
        return;
    FillLevelList(C1->currentIndex());
    DescribeGroup(true);
    CaseNo = EntryNumber(entries.front().toStdString());
    {
        const QSignalBlocker block(LB1);
        LB1->setCurrentRow(0);
    }
    LoadCase(CaseNo);
}

void TFparken::LB1Click()
{
    const int number = SelectedEntryNumber();
    if (number < 1)
        return;
    CaseNo = number;
    LoadCase(CaseNo);
}

void TFparken::SyncSelection(std::int32_t& n)
{
    if (n > static_cast<std::int32_t>(Shelf_.size()))
        n = 1;
    if (C1->count() == 0)
        return;
    const QSignalBlocker blockC1(C1);
    const QSignalBlocker blockLB1(LB1);
    if (LB1->currentRow() < 0)
        LB1->setCurrentRow(0);
    // Forward from the current entry, group by group, wrapping to the first.
    for (int walked = 0; SelectedEntryNumber() != n && walked <= static_cast<int>(Shelf_.size()); ++walked) {
        if (LB1->currentRow() < LB1->count() - 1) {
            LB1->setCurrentRow(LB1->currentRow() + 1);
        } else {
            C1->setCurrentIndex((C1->currentIndex() + 1) % C1->count());
            FillLevelList(C1->currentIndex());
            LB1->setCurrentRow(0);
        }
    }
}

void TFparken::LoadCase(std::int32_t n, const std::string& heading)
{
    if (Shelf_.empty() || n < 1)
        return;
    StopNewPuzzle(); // a level chosen ends the search for a new one
    SyncSelection(n);
    CaseNo = n;
    ArrivalWords_ = heading;
    ArrivalTold_ = false;
    KeyboardHeard_ = false;
    // Before the new level's focus is told: its vehicles are new objects.
    TBoardAccessible::LevelChanged(PB1);
    Game_.StartCase(Shelf_.Case(n));
    Canvas->update();
    ArrivalDelay_->start();
}

void TFparken::NextJamBtnClick()
{
    // From a new puzzle, the next new puzzle of its group; from the level
    // text's, its next case.
    const bool listed = CaseNo >= 1 && static_cast<std::size_t>(CaseNo) <= Shelf_.size();
    if (listed && Shelf_.NumberOf(CaseNo) != 0 && Shelf_.PuzzleGroupOf(CaseNo) >= 0) {
        NewPuzzleClick(Shelf_.PuzzleGroupOf(CaseNo));
        return;
    }
    CaseNo = CaseNo + 1;
    LoadCase(CaseNo);
}

void TFparken::RestartthisjamClick() { LoadCase(CaseNo, "Von vorn:"); }

} // namespace stellhof
