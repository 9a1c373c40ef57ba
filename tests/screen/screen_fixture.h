// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the player sees: the real game window on a real X display, driven by
// real X input (xdotool) and read back from the screen itself.

#include "app/application.h"
#include "app/ustellhof.h"
#include "common/board_texts.h"
#include "levels/selection.h"
#include "view/paintbox.h"
#include "view/screen_painter.h"
#include "view/vehicle_picture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace stellhof::screen {

// The screen's pixels per pixel of the window (QT_SCALE_FACTOR).
inline qreal Ratio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

// The screen's pixel under the centre of a pixel in the window's coordinates.
inline QPoint ToDevice(QPoint global)
{
    const qreal r = Ratio();
    return {int((global.x() + 0.5) * r), int((global.y() + 0.5) * r)};
}

// Real input through the X server, as a player's pointer and keyboard give it.
// Points are in the window's coordinates; the X server takes screen pixels.
namespace x {

inline void Run(const QStringList& args)
{
    QProcess xdotool;
    xdotool.start("xdotool", args);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        qFatal("xdotool %s failed: %s", qPrintable(args.join(' ')), xdotool.readAllStandardError().constData());
}

// Lets the window take the events and paint what they caused.
inline void Settle(int ms = 40) { QTest::qWait(ms); }

inline QStringList MoveArgs(QPoint global)
{
    const QPoint p = ToDevice(global);
    return {"mousemove", QString::number(p.x()), QString::number(p.y())};
}
inline void MoveTo(QPoint global)
{
    Run(MoveArgs(global));
    Settle();
}
inline void Press(QPoint global)
{
    Run(MoveArgs(global) << "mousedown"
                         << "1");
    Settle();
}
inline void Release()
{
    Run({"mouseup", "1"});
    Settle();
}
inline void Click(QPoint global, int button = 1)
{
    Run(MoveArgs(global) << "click" << QString::number(button));
    Settle();
}
inline void Click(const QWidget* w) { Click(w->mapToGlobal(w->rect().center())); }
// Button 4 turns the wheel up, 5 down.
inline void Wheel(QPoint global, bool down) { Click(global, down ? 5 : 4); }
inline void Key(const QString& name)
{
    Run({"key", name});
    Settle();
}

} // namespace x

// The whole X screen as it is now.
inline QImage Shot()
{
    QTest::qWait(30); // paint what is pending before reading the screen
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The first of the screen's pixels whose centre lies in a pixel of the
// window's coordinates, where that pixel's picture starts on the screen.
inline int FirstDevice(int global) { return int(std::ceil(global * Ratio() - 0.5)); }

// A rectangle in the window's coordinates as the screen's pixels show it.
inline QImage Region(const QImage& shot, const QRect& global)
{
    return shot.copy(QRect(QPoint(FirstDevice(global.left()), FirstDevice(global.top())),
                           QPoint(FirstDevice(global.right() + 1) - 1, FirstDevice(global.bottom() + 1) - 1)));
}
inline QImage Region(const QImage& shot, const QWidget* w)
{
    return Region(shot, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

inline const QColor Back(0xF0, 0xF0, 0xF0);

// How often each colour stands in an area of the screen, and its commonest
// colour: the ground a text or a picture lies on.
struct AreaColours {
    std::map<QRgb, int> Counts;
    QRgb Ground = 0;
};
inline AreaColours ColoursOf(const QImage& area)
{
    AreaColours colours;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++colours.Counts[area.pixel(x, y)];
    int most = -1;
    for (const auto& [colour, n] : colours.Counts)
        if (n > most) {
            most = n;
            colours.Ground = colour;
        }
    return colours;
}

// The screen's pixel where a board pixel starts: the board's canvas lies on
// the screen from the paint box's first pixel, and the board's pixels lie
// on the canvas as the board's painting rounds them, at the screen's scale
// times the window's zoom.
inline QPoint BoardOnDevice(const TFparken& w, int x, int y)
{
    const QPoint o = w.PB1->mapToGlobal(QPoint());
    const qreal ratio = Ratio() * w.Zoom();
    return {FirstDevice(o.x()) + ScreenEdge(x, ratio), FirstDevice(o.y()) + ScreenEdge(y, ratio)};
}

// A board pixel in the window's coordinates, where the pointer is put.
inline QPoint BoardOnScreen(const TFparken& w, int x, int y) { return w.PB1->mapToGlobal(w.PB1->FromBoard(x, y)); }

// Where the exit label belongs, in screen coordinates, worked out from the
// case's exit side and goal and the board's geometry.
inline QRect ExpectedExitLabel(const TFparken& w)
{
    const Geometry& g = w.Game().Board().Geometry;
    const QPoint o = w.PB1->mapToGlobal(QPoint(0, 0));
    const int side = g.Pitch - g.Gap;
    const int rowTop = o.y() + g.OffsetY + (w.Game().Board().GoalRow - 1) * g.Pitch;
    const int colLeft = o.x() + g.OffsetX + (w.Game().Board().GoalCol - 1) * g.Pitch;
    switch (w.Game().Board().ExitDir) {
    case DirLeft: return {o.x() + g.OffsetX - side, rowTop, side, side};
    case DirRight: return {o.x() + 6 * g.Pitch, rowTop, side, side};
    case DirUp: return {colLeft, o.y() + g.OffsetY - side, side, side};
    default: return {colLeft, o.y() + w.PB1->height(), side, side};
    }
}

// Differences between the screen and the picture the model asks for: cell
// centres in the colour of the vehicle on them (or the board's colour),
// black vehicle outlines, the white exit label with its red text beside the
// goal, and both frame lines open exactly there. Empty when all agree.
// Pixels inside hidden (a message box over the board) are not read.
inline QStringList BoardMismatches(const TFparken& w, const QImage& shot, const QRect& hidden = {})
{
    QStringList bad;
    const TCase& b = w.Game().Board();
    const Geometry& g = b.Geometry;
    const QPoint o = w.PB1->mapToGlobal(QPoint(0, 0));

    std::array<std::array<int, 7>, 7> owner{};
    test::ForEachVehicleCell(b, [&owner](int c, int r, int k) {
        if (Grid::OnBoard(c, r))
            owner[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = k;
    });
    for (int c = 1; c <= 6; ++c) {
        for (int r = 1; r <= 6; ++r) {
            const QPoint p =
                o + QPoint(g.OffsetX + (c - 1) * g.Pitch + g.Inner / 2, g.OffsetY + (r - 1) * g.Pitch + g.Inner / 2);
            if (hidden.contains(p))
                continue;
            const int k = owner[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            const QColor want = k ? ToQColor(b.Vehicle(k).Color) : Back;
            if (shot.pixelColor(p) != want)
                bad << QString("cell %1,%2 shows %3, not %4").arg(c).arg(r).arg(shot.pixelColor(p).name(), want.name());
        }
    }
    for (int k = 1; k <= b.VehicleCount; ++k) {
        const Tvehicle& v = b.Vehicle(k);
        if (!v.OnBoard)
            continue;
        const QPoint top = o + QPoint(v.Bounds.Left + v.Width / 2, v.Bounds.Top);
        const QPoint left = o + QPoint(v.Bounds.Left, v.Bounds.Top + v.Height / 2);
        for (const QPoint& p : {top, left})
            if (!hidden.contains(p) && shot.pixelColor(p) != QColor(Qt::black))
                bad << QString("outline of vehicle %1 at %2,%3 is %4")
                           .arg(k)
                           .arg(p.x())
                           .arg(p.y())
                           .arg(shot.pixelColor(p).name());
    }

    const QRect label = ExpectedExitLabel(w);
    int red = 0;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            if (hidden.contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            // White, red, or red blended into white at the letters' edges.
            if (c.red() != 255 || c.green() != c.blue()) {
                bad << QString("exit label pixel %1,%2 is %3").arg(x).arg(y).arg(c.name());
                x = label.right();
                y = label.bottom();
            } else if (c.green() < 128) {
                ++red;
            }
        }
    }
    if (red < 30 && !hidden.intersects(label))
        bad << QString("exit label shows %1 red pixels").arg(red);

    // Both frames: black everywhere but under the label.
    const int a = 2 * g.Gap + 2;
    for (int inset : {0, 4}) {
        const int x0 = o.x() - a + 1 + inset;
        const int y0 = o.y() - a + 1 + inset;
        const int x1 = o.x() - a + 1 + w.PB1->width() + 2 * a - inset;
        const int y1 = o.y() - a + 1 + w.PB1->height() + 2 * a - inset;
        std::vector<QPoint> line;
        for (int x = x0; x <= x1; ++x)
            line.insert(line.end(), {{x, y0}, {x, y1}});
        for (int y = y0; y <= y1; ++y)
            line.insert(line.end(), {{x0, y}, {x1, y}});
        int wrong = 0;
        QString first;
        for (const QPoint& p : line) {
            if (hidden.contains(p))
                continue;
            const bool black = shot.pixelColor(p) == QColor(Qt::black);
            if (black == label.contains(p)) {
                if (wrong++ == 0)
                    first = QString("%1,%2").arg(p.x()).arg(p.y());
            }
        }
        if (wrong > 0)
            bad << QString("frame %1: %2 pixels wrong, first at %3")
                       .arg(inset ? "inner" : "outer")
                       .arg(wrong)
                       .arg(first);
    }
    return bad;
}

// A level as the player reaches it: its group in C1 and its row in LB1.
struct LevelPlace {
    int Number;
    int Group;
    int Row;
};

inline std::vector<LevelPlace> LevelPlaces(const TFparken& w)
{
    std::vector<LevelPlace> places;
    for (int g = 0; g < w.C1->count(); ++g) {
        const QStringList entries = w.C1->itemData(g).toStringList();
        for (int r = 0; r < entries.size(); ++r)
            places.push_back({EntryNumber(entries[r].toStdString()), g, r});
    }
    return places;
}

// The real game window, started and clicked once so that it is active.
struct ScreenGame {
    ScreenGame()
    {
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window))
            qFatal("the window was never shown");
        if (!Activate())
            qFatal("the window never became active");
    }

    // Without a window manager a window becomes active when it is clicked,
    // once no message box holds the input any more.
    bool Activate()
    {
        for (int tries = 0; tries < 5; ++tries) {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000))
                return false;
            // Below the list of moves, at any zoom.
            x::Click(Window.P1->mapToGlobal(QPoint(Window.P1->width() / 2, Window.P1->height() * 660 / 676)));
            if (QTest::qWaitForWindowActive(&Window, 1000))
                return true;
        }
        return false;
    }

    // Chooses a group in C1's drop-down list with the pointer.
    void ChooseGroup(int group)
    {
        x::Click(Window.C1);
        QAbstractItemView* view = Window.C1->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex index = view->model()->index(group, 0);
        x::Click(view->viewport()->mapToGlobal(view->visualRect(index).center()));
        QTRY_VERIFY(!view->isVisible());
    }

    // Chooses the level through C1 and LB1.
    void ChooseLevel(const LevelPlace& place)
    {
        if (Window.C1->currentIndex() != place.Group)
            ChooseGroup(place.Group);
        QListWidgetItem* item = Window.LB1->item(place.Row);
        Window.LB1->scrollToItem(item); // as the player would with the wheel
        x::Click(Window.LB1->viewport()->mapToGlobal(Window.LB1->visualItemRect(item).center()));
    }

    QPoint CellOnScreen(int col, int row) const
    {
        const Geometry& g = Window.Game().Board().Geometry;
        return BoardOnScreen(Window, g.OffsetX + (col - 1) * g.Pitch + g.Inner / 2,
                             g.OffsetY + (row - 1) * g.Pitch + g.Inner / 2);
    }

    TFparken Window;
};

// Closes each message box with the pointer once its screen was read.
class MessageWatcher : public QObject {
public:
    explicit MessageWatcher(std::function<void(const QImage&)> onShown = {}) : OnShown_(std::move(onShown))
    {
        Timer_.setInterval(20);
        connect(&Timer_, &QTimer::timeout, this, [this] { Answer(); });
        Timer_.start();
    }
    std::vector<QString> Texts;
    QString Shown() const
    {
        QStringList all;
        for (const QString& text : Texts)
            all << '"' + text + '"';
        return "the boxes shown: " + all.join(", ");
    }

private:
    // Each box is recorded once. On a busy machine the click can reach the
    // box after the next look at it, so a box still up is clicked again only
    // once a click can no longer be on its way.
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Clicked once it is on the screen: shown, a box waits for the window manager to map it.
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() || Busy_)
            return;
        if (box == Answered_ && Clicked_.elapsed() < 2000)
            return;
        Busy_ = true;
        if (box != Answered_) {
            Answered_ = box;
            Texts.push_back(box->text());
            if (OnShown_)
                OnShown_(Shot());
        }
        Clicked_.start();
        x::Click(box->button(QMessageBox::Ok));
        Busy_ = false;
    }

    std::function<void(const QImage&)> OnShown_;
    QTimer Timer_;
    QPointer<QMessageBox> Answered_; // cleared when the box is gone, so a new box at its address counts
    QElapsedTimer Clicked_;
    bool Busy_ = false;
};

} // namespace stellhof::screen

namespace stellhof::screen {

// Reads the counters line off the screen: renders candidate texts in the
// counters line's font and keeps, character by character, the one that
// matches the screen best. Returns "Autos" and "Bewegungen" as shown.
class CountersReader {
public:
    CountersReader()
    {
        QFont font(InstalledFamily("Verdana"));
        font.setPixelSize(21);
        font.setBold(true);
        font.setItalic(true);
        Probe_.setFont(font);
        Probe_.setTextFormat(Qt::PlainText);
        Probe_.setAutoFillBackground(true);
        QPalette pal = Probe_.palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        Probe_.setPalette(pal);
    }

    // area: where on the screen the line stands (no other maroon there).
    bool Read(const QImage& shot, const QRect& area, QString& numbers)
    {
        const QRect ink = Ink(shot, area);
        if (ink.isEmpty())
            return false;
        QString text = "  Autos: ";
        numbers.clear();
        for (const QString& next : {QString("  Bewegungen: "), QString()}) {
            for (int digits = 0; digits < 12; ++digits) {
                QString best;
                long bestScore = -1;
                for (const QString& c :
                     {QString("-"), QString("0"), QString("1"), QString("2"), QString("3"), QString("4"), QString("5"),
                      QString("6"), QString("7"), QString("8"), QString("9"), QString("")}) {
                    const long score = Score(shot, ink, text + c + next);
                    if (bestScore < 0 || score < bestScore) {
                        bestScore = score;
                        best = c;
                    }
                }
                if (best.isEmpty())
                    break;
                text += best;
                numbers += best;
            }
            text += next;
            numbers += next.isEmpty() ? "" : " ";
        }
        return true;
    }

private:
    static bool Maroonish(const QColor& c)
    {
        return c.red() < 250 && c.red() > c.green() + 20 && c.green() == c.blue();
    }

    static QRect Ink(const QImage& image, const QRect& area)
    {
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Maroonish(image.pixelColor(x, y)))
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    // Difference between the screen, from the ink's top left on, and the
    // rendering of text, aligned the same way, over a fixed-width window.
    long Score(const QImage& shot, const QRect& ink, const QString& text)
    {
        Probe_.setText(text);
        Probe_.adjustSize();
        const QImage own = Probe_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect ownInk = Ink(own, own.rect());
        long score = 0;
        const int width = ink.width() + 30;
        for (int dy = 0; dy < ink.height(); ++dy) {
            for (int dx = 0; dx < width; ++dx) {
                const QPoint o = ownInk.topLeft() + QPoint(dx, dy);
                const int mine = own.rect().contains(o) ? qGray(own.pixel(o)) : 255;
                const int seen = qGray(shot.pixel(ink.topLeft() + QPoint(dx, dy)));
                score += std::abs(mine - seen);
            }
        }
        return score;
    }

    QLabel Probe_;
};

} // namespace stellhof::screen
