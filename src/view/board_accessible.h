// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <chrono>
#include <deque>
#include <map>

namespace stellhof {

class TPaintBox;

// The board as a screen reader finds it: a list named "Spielfeld" whose
// description says where the exit is and how to play with the keys, with
// one item per vehicle on the board. Its static functions tell the screen
// reader what changed; they do nothing while no screen reader listens.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(TPaintBox* box);
    ~TBoardAccessible() override;
    TBoardAccessible(const TBoardAccessible&) = delete;
    TBoardAccessible& operator=(const TBoardAccessible&) = delete;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Installs the factory that gives every TPaintBox this interface.
    static void Install();
    // Vehicle k made a step: its place and its ways are new.
    static void VehicleMoved(TPaintBox* box, int k);
    // The vehicle with the keyboard, or its hold, changed; or the board
    // took the focus.
    static void KeyboardMoved(TPaintBox* box);
    // Vehicles left the board or a new level came: the list follows.
    static void VehiclesChanged(TPaintBox* box);
    // A new level is about to come: the vehicles of the old one are gone,
    // its vehicles will be new objects.
    static void LevelChanged(TPaintBox* box);
    // Has the screen reader say words now, beside what the focus says; words
    // following others within AnnouncementGap wait for it, in their order.
    static void Announce(TPaintBox* box, const QString& words);

    // Orca (48 and 51 at least) drops an event of the same kind from the
    // same application that comes within 0.1 s of the one before: a reading key
    // pressed soon after an arrival's words, or two keys in quick
    // succession, went unheard. The gap leaves room for the bus's jitter.
    static constexpr std::chrono::milliseconds AnnouncementGap{200};

private:
    TPaintBox* Box() const;
    QAccessibleInterface* Vehicle(int k) const; // made on first use
    void Forget(int k);
    void SendWaiting(); // the first of Waiting_, or a timer for it

    std::deque<QString> Waiting_;
    std::chrono::steady_clock::time_point LastSent_;
    bool TimerOn_ = false;

    mutable std::map<int, QAccessible::Id> Vehicles_;
    QAccessible::Id FocusTold_ = 0; // the vehicle the last focus event named
    QAccessible::Id Announcer_ = 0; // made on first use where Qt has no announcements
};

} // namespace stellhof
