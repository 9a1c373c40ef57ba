// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads off the window at any zoom, on the screen itself:
// the lists' rows whole, the keyboard's ring beside the outline it marks,
// the red car told from the others without its colour, the board's grid
// square. Each CTest entry names the functions to run and the scale.
#include "screen_fixture.h"

#include "common/keyboard_path.h"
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

} // namespace

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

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
