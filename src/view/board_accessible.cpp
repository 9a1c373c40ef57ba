// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_accessible.h"

#include "play/play.h"
#include "play/spoken_board.h"
#include "view/paintbox.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace stellhof {

namespace {

// An accessible object without a widget of its own and without children,
// kept alive as long as the widget it belongs to.
class TLeafAccessible : public QAccessibleInterface {
public:
    explicit TLeafAccessible(QWidget* owner) : Owner_(owner) {}

    bool isValid() const override { return !Owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Owner_ ? Owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

protected:
    QWidget* Owner() const { return Owner_.data(); }

private:
    QPointer<QWidget> Owner_;
};

// One vehicle of the board; it has no object of its own, so the board keeps
// it registered under its number while the vehicle stands on the board.
class TVehicleAccessible : public TLeafAccessible {
public:
    TVehicleAccessible(TPaintBox* box, int k) : TLeafAccessible(box), Number_(k) {}

    int Number() const { return Number_; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Owner()); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const TPlay* play = Play();
        if (!play)
            return {};
        if (t == QAccessible::Name)
            return QString::fromStdString(VehicleName(play->Board(), Number_));
        if (t == QAccessible::Description)
            return QString::fromStdString(
                VehicleDescription(play->Board(), Number_, play->KeyHolds() && play->KeyVehicle() == Number_));
        return {};
    }

    QRect rect() const override
    {
        const TPlay* play = Play();
        if (!play)
            return {};
        const Rect& b = play->Board().Vehicle(Number_).Bounds;
        const QPoint from = Box()->FromBoard(b.Left, b.Top);
        const QPoint to = Box()->FromBoard(b.Right, b.Bottom);
        return {Box()->mapToGlobal(from), QSize(to.x() - from.x(), to.y() - from.y())};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const TPlay* play = Play();
        const bool hasKeyboard = play && play->KeyVehicle() == Number_;
        s.focused = hasKeyboard && Box()->hasFocus();
        s.selected = hasKeyboard;
        s.pressed = hasKeyboard && play->KeyHolds();
        return s;
    }

private:
    TPaintBox* Box() const { return static_cast<TPaintBox*>(Owner()); }
    const TPlay* Play() const { return Box() ? Box()->Play() : nullptr; }

    int Number_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Where Qt has no announcement event, words are a notification that shows
// in a status bar of the window: screen readers speak a notification when
// it shows, and one in a status bar without its role's name. Neither has a
// widget or a place on the screen.
class TStatusAccessible : public TLeafAccessible {
public:
    using TLeafAccessible::TLeafAccessible;
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Owner()); }
    QString text(QAccessible::Text /*t*/) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }
};

class TAnnouncementAccessible : public TLeafAccessible {
public:
    // Both are registered, and so owned by Qt's cache: the status bar as
    // well, since the screen reader finds it as the announcement's parent.
    explicit TAnnouncementAccessible(QWidget* window)
        : TLeafAccessible(window), Status_(QAccessible::registerAccessibleInterface(new TStatusAccessible(window)))
    {
    }
    ~TAnnouncementAccessible() override { QAccessible::deleteAccessibleInterface(Status_); }
    TAnnouncementAccessible(const TAnnouncementAccessible&) = delete;
    TAnnouncementAccessible& operator=(const TAnnouncementAccessible&) = delete;

    void SetWords(const QString& words) { Words_ = words; }

    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(Status_); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Words_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessible::Id Status_;
    QString Words_;
};
#endif

bool OnBoard(const TPlay* play, int k)
{
    return play && k >= 1 && k <= play->Board().VehicleCount && play->Board().Vehicle(k).OnBoard;
}

TBoardAccessible* BoardOf(TPaintBox* box)
{
    if (!QAccessible::isActive() || !box)
        return nullptr;
    return dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(box));
}

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    if (!iface)
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* Factory(const QString& /*key*/, QObject* object)
{
    if (auto* box = qobject_cast<TPaintBox*>(object))
        return new TBoardAccessible(box);
    return nullptr;
}

} // namespace

TBoardAccessible::TBoardAccessible(TPaintBox* box)
    : QAccessibleWidget(box, QAccessible::List,
                        QString::fromUtf8(BoardName.data(), static_cast<qsizetype>(BoardName.size())))
{
}

TBoardAccessible::~TBoardAccessible()
{
    for (const auto& [k, id] : Vehicles_)
        QAccessible::deleteAccessibleInterface(id);
    if (Announcer_ != 0)
        QAccessible::deleteAccessibleInterface(Announcer_);
}

void TBoardAccessible::Install() { QAccessible::installFactory(&Factory); }

TPaintBox* TBoardAccessible::Box() const { return static_cast<TPaintBox*>(widget()); }

QString TBoardAccessible::text(QAccessible::Text t) const
{
    const TPlay* play = Box()->Play();
    if (t == QAccessible::Description && play && play->Ready())
        return QString::fromStdString(BoardDescription(play->Board()));
    return QAccessibleWidget::text(t);
}

int TBoardAccessible::childCount() const
{
    const TPlay* play = Box()->Play();
    int n = 0;
    for (int k = 1; play && k <= play->Board().VehicleCount; ++k)
        n += OnBoard(play, k) ? 1 : 0;
    return n;
}

QAccessibleInterface* TBoardAccessible::child(int index) const
{
    const TPlay* play = Box()->Play();
    for (int k = 1; play && k <= play->Board().VehicleCount; ++k)
        if (OnBoard(play, k) && index-- == 0)
            return Vehicle(k);
    return nullptr;
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* vehicle = dynamic_cast<const TVehicleAccessible*>(child);
    const TPlay* play = Box()->Play();
    if (!vehicle || !OnBoard(play, vehicle->Number()))
        return -1;
    int index = 0;
    for (int k = 1; k < vehicle->Number(); ++k)
        index += OnBoard(play, k) ? 1 : 0;
    return index;
}

QAccessibleInterface* TBoardAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
            return c;
    return nullptr;
}

QAccessibleInterface* TBoardAccessible::focusChild() const
{
    const TPlay* play = Box()->Play();
    if (!Box()->hasFocus() || !play || !OnBoard(play, play->KeyVehicle()))
        return nullptr;
    return Vehicle(play->KeyVehicle());
}

QAccessibleInterface* TBoardAccessible::Vehicle(int k) const
{
    if (const auto found = Vehicles_.find(k); found != Vehicles_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new TVehicleAccessible(Box(), k);
    Vehicles_[k] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void TBoardAccessible::Forget(int k)
{
    const auto found = Vehicles_.find(k);
    if (found == Vehicles_.end())
        return;
    // Told while it still knows its board, so that the reader can take it
    // out of the board's list.
    Send(QAccessible::accessibleInterface(found->second), QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(found->second);
    Vehicles_.erase(found);
}

void TBoardAccessible::VehicleMoved(TPaintBox* box, int k)
{
    TBoardAccessible* board = BoardOf(box);
    if (!board || !OnBoard(box->Play(), k))
        return;
    VehiclesChanged(box); // undo may have brought it back
    QAccessibleInterface* vehicle = board->Vehicle(k);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The step of the vehicle held by the keys is announced with its new
    // place, which a told name change would say again: Orca 48 speaks the
    // focus's new name, while Orca 51 keeps quiet on one as like the old as
    // a new place makes it. The name is read anew wherever it is presented.
    // Orca 43, under Qt 6.4, takes no list item's name change.
    const TPlay* play = box->Play();
    const bool announced = box->hasFocus() && play->KeyHolds() && play->KeyVehicle() == k;
#else
    const bool announced = false;
#endif
    if (!announced)
        Send(vehicle, QAccessible::NameChanged);
    Send(vehicle, QAccessible::DescriptionChanged);
}

void TBoardAccessible::KeyboardMoved(TPaintBox* box)
{
    TBoardAccessible* board = BoardOf(box);
    if (!board || !box->hasFocus())
        return;
    if (QAccessibleInterface* vehicle = board->focusChild()) {
        const QAccessible::Id id = QAccessible::uniqueId(vehicle);
        Send(vehicle, QAccessible::Focus);
        // Taken or put down, the vehicle's description changed. A vehicle
        // newly reached is read whole on its focus; told of a change too,
        // forky's Orca has said its description twice.
        if (id == board->FocusTold_)
            Send(vehicle, QAccessible::DescriptionChanged);
        board->FocusTold_ = id;
    }
}

void TBoardAccessible::VehiclesChanged(TPaintBox* box)
{
    TBoardAccessible* board = BoardOf(box);
    if (!board)
        return;
    const TPlay* play = box->Play();
    std::vector<int> gone;
    for (const auto& [k, id] : board->Vehicles_)
        if (!OnBoard(play, k))
            gone.push_back(k);
    for (const int k : gone)
        board->Forget(k);
    for (int k = 1; play && k <= play->Board().VehicleCount; ++k)
        if (OnBoard(play, k) && board->Vehicles_.count(k) == 0)
            Send(board->Vehicle(k), QAccessible::ObjectCreated);
    // The board's description, with a new level's exit, is read as it
    // stands and not told as a change: the exit is announced when the
    // keyboard arrives on the board, and Debian 13's Orca spoke a told
    // change there too.
}

void TBoardAccessible::LevelChanged(TPaintBox* box)
{
    TBoardAccessible* board = BoardOf(box);
    if (!board)
        return;
    // A screen reader keeps what it read of an object (its name) until the
    // object tells it of a change: a vehicle kept under its number spoke
    // the old level's name and place on the new one. New objects are read
    // afresh.
    std::vector<int> all;
    for (const auto& [k, id] : board->Vehicles_)
        all.push_back(k);
    for (const int k : all)
        board->Forget(k);
}

void TBoardAccessible::Announce(TPaintBox* box, const QString& words)
{
    TBoardAccessible* board = BoardOf(box);
    if (!board || words.isEmpty())
        return;
    board->Waiting_.push_back(words);
    if (!board->TimerOn_)
        board->SendWaiting();
}

void TBoardAccessible::SendWaiting()
{
    if (Waiting_.empty())
        return;
    TPaintBox* box = Box();
    const auto now = std::chrono::steady_clock::now();
    if (LastSent_ != std::chrono::steady_clock::time_point{} && now < LastSent_ + AnnouncementGap) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(LastSent_ + AnnouncementGap - now);
        TimerOn_ = true;
        QTimer::singleShot(wait, box, [box]() {
            // Not BoardOf: with the screen reader gone meanwhile, the timer
            // must still end, or no words would go out once it is back.
            if (auto* board = dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(box))) {
                board->TimerOn_ = false;
                board->SendWaiting();
            }
        });
        return;
    }
    const QString words = Waiting_.front();
    Waiting_.pop_front();
    LastSent_ = now;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(box, words);
    QAccessible::updateAccessibility(&event);
#else
    if (Announcer_ == 0)
        Announcer_ = QAccessible::registerAccessibleInterface(new TAnnouncementAccessible(box->window()));
    auto* announcer = static_cast<TAnnouncementAccessible*>(QAccessible::accessibleInterface(Announcer_));
    announcer->SetWords(words);
    Send(announcer, QAccessible::ObjectShow);
#endif
    if (!Waiting_.empty())
        SendWaiting();
}

} // namespace stellhof
