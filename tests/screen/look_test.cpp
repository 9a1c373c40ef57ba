// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads off the window at any zoom, on the screen itself:
// the lists' rows whole, the keyboard's ring beside the outline it marks,
// the red car told from the others without its colour, the board's grid
// square. Each CTest entry names the functions to run and the scale.
#include "screen_fixture.h"

#include "common/keyboard_path.h"
#include "play/rules.h"
#include "view/formcanvas.h"
#include "view/zoom.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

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

} // namespace

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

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
                    QVERIFY2(KeyboardTo(w, k), qPrintable(QString("level %1: vehicle %2 not reached").arg(level).arg(k)));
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
