// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads off the window at any zoom, on the screen itself:
// the lists' rows whole, the keyboard's ring beside the outline it marks,
// the red car told from the others without its colour, the board's grid
// square. Each CTest entry names the functions to run and the scale.
#include "screen_fixture.h"

#include "common/keyboard_path.h"
#include "levels/builtin.h"
#include "play/rules.h"
#include "view/formcanvas.h"
#include "view/zoom.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using namespace stellhof;
using namespace stellhof::screen;

namespace {

QString Why(const QString& where, const QStringList& bad) { return where + ": " + bad.mid(0, 8).join("; "); }

// The window resized as a player would until it shows the given zoom.
bool ZoomTo(TFparken& w, qreal zoom)
{
    const QSize client = ZoomSize(TFparken::ClientDesign, zoom);
    for (int i = 0; i < 3; ++i) {
        w.resize(client.width(), client.height() + w.height() - w.Canvas->height());
        QTest::qWait(30);
    }
    return QTest::qWaitFor([&] { return std::abs(w.Zoom() - std::max(zoom, SmallestZoom)) < 0.005; }, 5000);
}

// The largest zoom at which the window lies on the screen.
qreal LargestZoomOnScreen(const TFparken& w)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize menu(0, w.height() - w.Canvas->height() + 4);
    return ZoomToFit(screen - menu, TFparken::ClientDesign) * 0.98;
}

// A rectangle in the window's coordinates as the screen's pixels show it,
// a few pixels larger on every side.
QRect OnDevice(const QRect& global, int more)
{
    return QRect(QPoint(FirstDevice(global.left()), FirstDevice(global.top())),
                 QPoint(FirstDevice(global.right() + 1) - 1, FirstDevice(global.bottom() + 1) - 1))
        .adjusted(-more, -more, more, more);
}

// The board and a few pixels round it, as the screen shows it now, and
// where on the screen its first pixel lies.
struct BoardShot {
    QImage Image;
    QPoint Origin; // the image's first pixel on the screen
    QRgb At(QPoint screen) const
    {
        const QPoint p = screen - Origin;
        return Image.rect().contains(p) ? Image.pixel(p) : qRgb(255, 255, 255);
    }
};

BoardShot ShootBoard(const TFparken& w)
{
    QTest::qWait(30);
    const QRect r = QRect(w.PB1->mapToGlobal(QPoint()), w.PB1->size()).adjusted(-4, -4, 4, 4);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    return {shot.convertToFormat(QImage::Format_RGB32), QPoint(FirstDevice(r.x()), FirstDevice(r.y()))};
}

const char* KeyName(std::uint8_t dir)
{
    constexpr const char* names[] = {"Left", "Right", "Up", "Down"};
    return names[dir];
}

// Gives vehicle k the keyboard with real keys: Tab from the level list to
// the board, then the arrows.
bool KeyboardTo(TFparken& w, std::int32_t k)
{
    if (QApplication::focusWidget() != w.PB1) {
        w.LB1->setFocus();
        x::Key("Tab");
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == w.PB1; }, 5000))
            return false;
    }
    for (const std::uint8_t dir : test::KeysTo(w.Game().Board(), w.Game().KeyVehicle(), k)) {
        const std::int32_t next = NearestVehicle(w.Game().Board(), w.Game().KeyVehicle(), dir);
        x::Key(KeyName(dir));
        if (!QTest::qWaitFor([&] { return w.Game().KeyVehicle() == next; }, 5000))
            return false;
    }
    return w.Game().KeyVehicle() == k;
}

// What the keyboard's ring round vehicle k covers on the screen, with
// before the same board without it: every pixel it changed was the white
// gap or the vehicle's own fill, never its outline, its margin, a cell or
// another vehicle; and on each of the four sides, along the middle row or
// column out from the vehicle's centre, the ring is there, outside the
// outline or inside it, and beyond the right and bottom lines a pixel of
// margin stands between the outline and the ring.
QStringList RingCovers(const TFparken& w, std::int32_t k, const BoardShot& before, const BoardShot& after)
{
    QStringList bad;
    const Tvehicle& v = w.Game().Board().Vehicle(k);
    const QRgb ring = FocusColor().rgb();
    const QRgb fill = ToQColor(v.Color).rgb();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    const QString name = QString("vehicle %1 at %2,%3").arg(k).arg(v.Col).arg(v.Row);
    int changed = 0;
    for (int y = 0; y < after.Image.height(); ++y)
        for (int x = 0; x < after.Image.width(); ++x) {
            const QPoint p = after.Origin + QPoint(x, y);
            const QRgb was = before.At(p);
            const QRgb now = after.Image.pixel(x, y);
            if (was == now)
                continue;
            ++changed;
            if (now != ring || (was != white && was != fill)) {
                if (bad.size() < 4)
                    bad << QString("%1: %2,%3 (board %6,%7) was %4, is %5")
                               .arg(name)
                               .arg(p.x())
                               .arg(p.y())
                               .arg(QColor(was).name(), QColor(now).name())
                               .arg((p.x() - BoardOnDevice(w, 0, 0).x()) / (Ratio() * w.Zoom()), 0, 'f', 1)
                               .arg((p.y() - BoardOnDevice(w, 0, 0).y()) / (Ratio() * w.Zoom()), 0, 'f', 1);
            }
        }
    if (changed == 0)
        bad << name + ": no ring";
    const qreal r = Ratio() * w.Zoom();
    const int reach = qCeil((w.Game().Board().Geometry.Gap + 2) * r) + 2;
    const QPoint centre = BoardOnDevice(w, CentreX(v.Bounds), CentreY(v.Bounds));
    struct Way {
        const char* Side;
        QPoint Step;
    };
    for (const Way& way : {Way{"left", {-1, 0}}, Way{"top", {0, -1}}, Way{"right", {1, 0}}, Way{"bottom", {0, 1}}}) {
        // The outline: the first black run out from the centre, before.
        int from = 0;
        while (from < 2000 && before.At(centre + from * way.Step) != black)
            ++from;
        int to = from;
        while (before.At(centre + (to + 1) * way.Step) == black)
            ++to;
        int first = -1;
        for (int i = 0; i <= to + reach && first < 0; ++i)
            if (after.At(centre + i * way.Step) == ring)
                first = i;
        const bool far = way.Step.x() > 0 || way.Step.y() > 0;
        if (first < 0)
            bad << QString("%1: no ring on the %2").arg(name, way.Side);
        else if (first > to && far && first < to + 2)
            bad << QString("%1: on the %2 the ring touches the outline, no margin between").arg(name, way.Side);
    }
    return bad;
}

// The rows of pixels, top and bottom, that a text's ink takes in an area
// of the screen: pixels nearer its ink's colour than its ground (the
// area's commonest colour; the ink the colour farthest from it).
struct InkRows {
    int Top = -1;
    int Bottom = -1;
    int Right = -1;
    int Height() const { return Top < 0 ? 0 : Bottom - Top + 1; }
};

InkRows InkOf(const QImage& area)
{
    const auto [counts, ground] = ColoursOf(area);
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    int farthest = 0;
    for (const auto& [colour, n] : counts)
        farthest = std::max(farthest, distance(colour, ground));
    InkRows ink;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (farthest > 0 && distance(area.pixel(x, y), ground) * 4 > farthest) {
                if (ink.Top < 0)
                    ink.Top = y;
                ink.Bottom = y;
                ink.Right = std::max(ink.Right, x);
            }
    return ink;
}

// The ink a text leaves drawn whole in a font, on its own, with room on
// every side, in the colours it is seen in: the oracle of a row's text.
int WholeInkHeight(const QString& text, const QFont& font, const QColor& ground, const QColor& ink)
{
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 20, fm.height() * 3, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(10, fm.height() + fm.ascent(), text);
    painter.end();
    return InkOf(image).Height();
}

// Each row of a list as the screen shows it against its text drawn whole:
// as many rows of ink, so that nothing of it is cut, the dots of an
// umlaut included, and its ink inside the list's width (elided or fitting).
// Rows: how many the list shows from its first in view (all where 0).
QStringList RowsCut(const QAbstractItemView& view, const QImage& shot, const QString& what, int rows = 0)
{
    QStringList bad;
    const int first = view.indexAt(QPoint(1, 1)).row();
    const int last = rows > 0 ? first + rows - 1 : view.model()->rowCount() - 1;
    // Its width is the list's: a row wider than it is cut, not elided.
    const QRect list(view.viewport()->mapFrom(&view, QPoint()), view.size());
    for (int row = std::max(0, first); row <= last && row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        const QRect rect = view.visualRect(index).intersected(QRect(0, 0, view.viewport()->width(), 1 << 20));
        if (!list.contains(rect)) {
            bad << QString("%1 row %2 lies outside the list").arg(what).arg(row);
            continue;
        }
        const QString text = index.data().toString();
        const QImage area = Region(shot, QRect(view.viewport()->mapToGlobal(rect.topLeft()), rect.size()));
        const InkRows ink = InkOf(area);
        const QColor ground(area.pixel(0, 0));
        const QColor textColour = qGray(ground.rgb()) > 128 ? Qt::black : Qt::white;
        const int whole = WholeInkHeight(text, view.font(), ground, textColour);
        if (ink.Height() != whole || ink.Right >= area.width() - 1)
            bad << QString("%1 \"%2\" in a row %3 high: %4 rows of ink (%5 to %6), whole %7, its right end at %8 of %9")
                       .arg(what, text)
                       .arg(rect.height())
                       .arg(ink.Height())
                       .arg(ink.Top)
                       .arg(ink.Bottom)
                       .arg(whole)
                       .arg(ink.Right)
                       .arg(area.width());
    }
    return bad;
}

// Machado, Oliveira and Fernandes (2009): how a dichromat sees a colour, at
// full severity, applied to linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
// clang-format off
constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
// clang-format on

// The relative luminance (as the WCAG define it) of a colour as seen
// through m.
double SeenLuminance(QRgb c, const Matrix& m)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const std::array<double, 3> rgb{linear(qRed(c)), linear(qGreen(c)), linear(qBlue(c))};
    std::array<double, 3> seen{};
    for (std::size_t i = 0; i < 3; ++i)
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double SeenContrast(QRgb a, QRgb b, const Matrix& m)
{
    const double la = SeenLuminance(a, m);
    const double lb = SeenLuminance(b, m);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a vehicle shows inside its outline, clear of the rounded corners,
// as a dichromat sees it: its fill (the commonest colour there) and the
// extent of the pixels that stand out from it by 3 : 1 or more, which a
// viewer tells from the fill without its hue.
struct Inside {
    QRgb Fill = 0;
    QRect Mark; // on the screen; empty where nothing stands out
};

Inside InsideOf(const TFparken& w, const QImage& shot, const Tvehicle& v, const Matrix& m)
{
    const int inset = std::min(v.Width, v.Height) / 4 + 2; // the corners' radius and the line
    const QPoint from = BoardOnDevice(w, v.Bounds.Left + inset, v.Bounds.Top + inset);
    const QPoint to = BoardOnDevice(w, v.Bounds.Right - 2 - inset, v.Bounds.Bottom - 2 - inset);
    std::map<QRgb, int> counts;
    for (int y = from.y(); y < to.y(); ++y)
        for (int x = from.x(); x < to.x(); ++x)
            ++counts[shot.pixel(x, y)];
    Inside inside;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            inside.Fill = colour;
        }
    for (int y = from.y(); y < to.y(); ++y)
        for (int x = from.x(); x < to.x(); ++x)
            if (SeenContrast(shot.pixel(x, y), inside.Fill, m) >= 3.0)
                inside.Mark |= QRect(x, y, 1, 1);
    return inside;
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

    // The red car told from every other vehicle without its hue: in
    // "Anfänger-1" and "Schüler-1", seen as protanopes and deuteranopes see
    // them, inside the red car's picture a mark stands out from its fill,
    // about a third of the car's width across, zoomed with it, and inside
    // no other vehicle's picture anything does. At zoom 1 the red car is
    // as another car of its size with the mark in its middle, and the
    // instructions name the mark in their first line.
    void targetToldWithoutHue()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.move(0, 0);
        QCOMPARE(w.Me1->toPlainText().section('\n', 0, 0).trimmed(), QString("Das rote Auto mit dem Pfeil"));
        std::vector<std::int32_t> levels;
        for (std::size_t i = 0; i < w.Shelf().size(); ++i)
            if (w.Shelf()[i].CaseName == "Anfänger-1" || w.Shelf()[i].CaseName == "Schüler-1")
                levels.push_back(static_cast<std::int32_t>(i + 1));
        QCOMPARE(levels.size(), std::size_t(2));
        QStringList bad;
        for (const std::int32_t level : levels) {
            std::map<qreal, int> across; // the mark's extent across, by zoom
            for (const qreal zoom : {1.0, SmallestZoom, 0.76, 1.5}) {
                QVERIFY2(ZoomTo(w, zoom), qPrintable(QString("zoom %1, not %2").arg(w.Zoom()).arg(zoom)));
                w.LoadCase(level);
                x::Settle(150);
                const QImage shot = Shot();
                const TCase& b = w.Game().Board();
                const Tvehicle& target = b.Vehicle(b.Target);
                const bool lengthwise = b.ExitDir == DirLeft || b.ExitDir == DirRight;
                const QString where = QString("%1 at zoom %2").arg(QString::fromStdString(b.CaseName)).arg(w.Zoom());
                for (const auto& [eye, m] : {std::pair{"protan", Protanopia}, std::pair{"deutan", Deuteranopia}}) {
                    const Inside mark = InsideOf(w, shot, target, m);
                    const qreal side = std::min(target.Width, target.Height) * Ratio() * w.Zoom();
                    const int wide = lengthwise ? mark.Mark.height() : mark.Mark.width();
                    if (wide < side / 5 || wide > side / 2)
                        bad << QString("%1, %2: the red car's mark is %3 pixels across in a car %4 wide")
                                   .arg(where, eye)
                                   .arg(wide)
                                   .arg(side);
                    across[w.Zoom()] = wide;
                    qInfo("%s, %s: the mark %dx%d in a car %d pixels wide", qPrintable(where), eye, mark.Mark.width(),
                          mark.Mark.height(), qRound(side));
                    for (std::int32_t k = 1; k <= b.VehicleCount; ++k) {
                        if (k == b.Target || !b.Vehicle(k).OnBoard)
                            continue;
                        const Inside other = InsideOf(w, shot, b.Vehicle(k), m);
                        if (!other.Mark.isEmpty())
                            bad << QString("%1, %2: vehicle %3 shows a mark too").arg(where, eye).arg(k);
                    }
                }
                if (zoom != 1.0)
                    continue;
                // As a plain car of its size but for the middle, where the mark is.
                const QRect car = OnDevice(
                    QRect(BoardOnScreen(w, target.Bounds.Left, target.Bounds.Top), QSize(target.Width, target.Height)),
                    0);
                const int inset = std::min(target.Width, target.Height) / 4 + 2;
                const QRect middle = car.adjusted(inset, inset, -inset - 2, -inset - 2);
                bool compared = false;
                for (std::int32_t k = 1; k <= b.VehicleCount && !compared; ++k) {
                    const Tvehicle& v = b.Vehicle(k);
                    if (k == b.Target || !v.OnBoard || v.Width != target.Width || v.Height != target.Height)
                        continue;
                    compared = true;
                    const QPoint other =
                        OnDevice(QRect(BoardOnScreen(w, v.Bounds.Left, v.Bounds.Top), QSize(1, 1)), 0).topLeft();
                    const QRgb otherFill = shot.pixel(other + QPoint(2, car.height() / 2));
                    const QRgb targetFill = shot.pixel(car.topLeft() + QPoint(2, car.height() / 2));
                    int differ = 0;
                    for (int y = 0; y < car.height(); ++y)
                        for (int x = 0; x < car.width(); ++x) {
                            const QRgb o = shot.pixel(other + QPoint(x, y));
                            const QRgb t = shot.pixel(car.topLeft() + QPoint(x, y));
                            if (!middle.contains(car.topLeft() + QPoint(x, y)) &&
                                t != (o == otherFill ? targetFill : o))
                                ++differ;
                        }
                    if (differ > 0)
                        bad << QString("%1: the red car differs from car %2 in %3 pixels outside its middle")
                                   .arg(where)
                                   .arg(k)
                                   .arg(differ);
                }
                QVERIFY2(compared, qPrintable(where + ": no other car of the red car's size"));
            }
            // Zoomed with the car.
            const int atOne = across[1.0];
            for (const auto& [zoom, wide] : across)
                if (std::abs(wide - atOne * zoom) > std::max(2.0, atOne * zoom * 0.15))
                    bad << QString("level %1: the mark %2 pixels across at zoom %3, %4 at zoom 1")
                               .arg(level)
                               .arg(wide)
                               .arg(zoom)
                               .arg(atOne);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(Why("the red car", bad)));
    }

    // The rows of the level list and of the group's drop-down whole at
    // zooms from the smallest to above 1, read off the screen against their
    // texts drawn whole; a new puzzle's long name elided or fitting, never
    // scrolled to: the list shows its rows whole.
    void rowsWholeAtEveryZoom()
    {
        TFparken w;
        std::vector<std::string> lines = BuiltinCaseLines();
        for (const char* line : {"Case,Experte-Nr.232087507", "2,3,R,2,red,R", "4,2,d,3,blue", "3,6,r,3,green"})
            lines.emplace_back(line);
        w.SetLevelLines(lines);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        x::Click(w.P1->mapToGlobal(QPoint(w.P1->width() / 2, w.P1->height() * 660 / 676)));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.move(0, 0);
        QStringList bad;
        int tried = 0;
        for (qreal zoom = SmallestZoom; zoom < 1.9; zoom += zoom < 1.0 ? 0.0193 : 0.17, ++tried) {
            QVERIFY2(ZoomTo(w, zoom), qPrintable(QString("zoom %1, not %2").arg(w.Zoom()).arg(zoom)));
            const QString where = QString("zoom %1:").arg(w.Zoom());
            // The level list of the first group, then of the last, which
            // ends with the long name, scrolled to it as the wheel would.
            for (const int group : {0, w.C1->count() - 1}) {
                if (w.C1->currentIndex() != group) {
                    w.C1->setCurrentIndex(group);
                    w.C1Change();
                }
                w.LB1->scrollToItem(w.LB1->item(group == 0 ? 0 : w.LB1->count() - 1));
                x::Settle(60);
                bad << RowsCut(*w.LB1, Shot(), where + " the list", 8);
                if (w.LB1->geometry().bottom() >= w.d1->geometry().top())
                    bad << QString("%1 the list reaches down to the button below it").arg(where);
            }
            x::Click(w.C1);
            QAbstractItemView* view = w.C1->view();
            QTRY_VERIFY(view->isVisible());
            x::Settle(100);
            bad << RowsCut(*view, Shot(), where + " the drop-down");
            x::Key("Escape");
            QTRY_VERIFY(!view->isVisible());
        }
        QVERIFY(tried >= 20);
        qInfo("the smallest window: %dx%d", w.minimumWidth(), w.minimumHeight());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("rows", bad)));
    }

    // The keyboard's ring beside the outline of the vehicle it marks, never
    // over it or its margin, at zooms below 1, at 1 and above, on every
    // vehicle of three levels (which stand at each of the board's edges),
    // while the vehicle is only marked and while it is held.
    void ringBesideTheOutline()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.move(0, 0);
        QStringList bad;
        for (const qreal zoom : {SmallestZoom, 0.76, 1.0, 1.3, 1.85}) {
            QVERIFY2(ZoomTo(w, zoom), qPrintable(QString("zoom %1, not %2").arg(w.Zoom()).arg(zoom)));
            for (const std::int32_t level : {1, 2, 3}) {
                w.LoadCase(level);
                w.LB1->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.LB1));
                x::Settle(100);
                const BoardShot before = ShootBoard(w);
                for (std::int32_t k = 1; k <= w.Game().Board().VehicleCount; ++k) {
                    QVERIFY2(KeyboardTo(w, k),
                             qPrintable(QString("level %1: vehicle %2 not reached").arg(level).arg(k)));
                    x::Settle(60);
                    const QString where = QString("zoom %1, level %2").arg(w.Zoom()).arg(level);
                    for (const QString& b : RingCovers(w, k, before, ShootBoard(w)))
                        bad << where + ", marked: " + b;
                    x::Key("space");
                    QTRY_VERIFY(w.Game().KeyHolds());
                    x::Settle(60);
                    for (const QString& b : RingCovers(w, k, before, ShootBoard(w)))
                        bad << where + ", held: " + b;
                    x::Key("Return");
                    QTRY_VERIFY(!w.Game().KeyHolds());
                }
            }
        }
        QVERIFY2(bad.isEmpty(), qPrintable(Why("the ring", bad)));
    }

    // The board's grid of cells as square on the screen as the board is,
    // across and down alike, at zooms from the smallest to the largest the
    // screen holds: the extent of the board's pixels that are neither white
    // nor the frame's black, read off the screen, the exit label left out.
    void gridIsSquare()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.move(0, 0);
        const qreal largest = LargestZoomOnScreen(w);
        QStringList bad;
        int tried = 0;
        for (qreal zoom = SmallestZoom; zoom <= largest; zoom += 0.0173, ++tried) {
            QVERIFY2(ZoomTo(w, zoom), qPrintable(QString("zoom %1, not %2").arg(w.Zoom()).arg(zoom)));
            x::Settle(60);
            const QImage shot = Shot();
            const QRect board = OnDevice(QRect(w.PB1->mapToGlobal(QPoint()), w.PB1->size()), 2);
            const QRect label = OnDevice(ExpectedExitLabel(w), 0);
            QRect grid;
            for (int y = board.top(); y <= board.bottom(); ++y)
                for (int x = board.left(); x <= board.right(); ++x) {
                    const QRgb c = shot.pixel(x, y);
                    if (c != qRgb(255, 255, 255) && c != qRgb(0, 0, 0) && !label.contains(x, y))
                        grid |= QRect(x, y, 1, 1);
                }
            if (grid.width() != grid.height() || grid.width() < 100)
                bad << QString("zoom %1 at %2,%3: %4 x %5")
                           .arg(w.Zoom())
                           .arg(w.PB1->mapToGlobal(QPoint()).x())
                           .arg(w.PB1->mapToGlobal(QPoint()).y())
                           .arg(grid.width())
                           .arg(grid.height());
        }
        QVERIFY(tried >= 20);
        qInfo("%d zooms at scale %.2f", tried, Ratio());
        QVERIFY2(bad.isEmpty(), qPrintable(Why(QString("scale %1, the grid").arg(Ratio()), bad)));
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
