// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken's hooks for what the rules of play show in the panel: the
// counters line, the buttons' states, the list of moves and the messages.
#include "app/ustellhof.h"

#include "play/spoken_board.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace stellhof {

void TFparken::ShowCountersLine(const std::string& line)
{
    L5->setText(QString::fromStdString(line));
    Layout_.Refit(L5); // as wide as its text, 25 designed pixels high
}

void TFparken::ShowFewestMovesLine(const std::string& line)
{
    L7->setText(QString::fromStdString(line));
    Layout_.Refit(L7);
}

void TFparken::ShowButtons(bool undo, bool actions)
{
    if (!actions && d2->isEnabled()) {
        // A disabled button hands its focus on down the chain, and the next
        // arrow key would then change the group; keep it for the way back.
        QWidget* focused = QApplication::focusWidget();
        const auto buttons = Buttons();
        FocusedButton_ = std::find(buttons.begin(), buttons.end(), focused) != buttons.end() ? focused : nullptr;
        if (FocusedButton_)
            FocusedButton_->clearFocus();
    }
    d1->setEnabled(undo);
    d2->setEnabled(actions);
    d3->setEnabled(actions);
    if (actions && FocusedButton_) {
        // "Zug zurücknehmen" with nothing left to take back: on to the next
        // control of the Tab order, as a disabled control hands its focus
        // on (a screen reader says where). Not the board, whose ring a
        // mouse player who clicked the button would then see.
        if (FocusedButton_->isEnabled())
            FocusedButton_->setFocus();
        else
            d2->setFocus(Qt::TabFocusReason);
        FocusedButton_ = nullptr;
    }
}

void TFparken::ShowMoveList()
{
    LB2->clear();
    const std::vector<std::string> lines = FormatMoves(Game_.Moves());
    const std::vector<std::string> words = MoveListWords(Game_.Board(), Game_.Moves());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The entry's text numbers the vehicle; a screen reader hears it
        // instead as the board names it, from where it stood, once.
        auto* item = new QListWidgetItem(QString::fromStdString(lines[i]));
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(words[i]));
        LB2->addItem(item);
    }
}

void TFparken::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    // Text the mouse could select takes the focus on a click, and Orca 51
    // reads no focusable label as the message of its alert: the box was
    // heard as its title and its button alone.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.exec();
}

} // namespace stellhof
