// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "levels/builtin.h"
#include "view/designed_layout.h"
#include "view/formcanvas.h"
#include "view/screen_painter.h"
#include "view/vehicle_picture.h"
#include "view/zoom.h"

#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtMath>

#include <set>

using namespace stellhof;
using namespace stellhof::test;

namespace {

const QColor Back(0xF0, 0xF0, 0xF0);

// Fusion, noting the palette of everything it is asked to draw. The style
// caches its pictures under the palette's key: a palette made anew for each
// paint fills Qt's pixmap cache with pictures of the same look.
class PaletteKeys : public QProxyStyle {
public:
    explicit PaletteKeys(const QString& key = "Fusion") : QProxyStyle(QStyleFactory::create(key)) {}
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        Seen.insert(o->palette.cacheKey());
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        Seen.insert(o->palette.cacheKey());
        QProxyStyle::drawControl(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        Seen.insert(o->palette.cacheKey());
        QProxyStyle::drawComplexControl(c, o, p, w);
    }
    mutable std::set<qint64> Seen;
};

QStringList Items(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

QStringList Items(const QListWidget* l)
{
    QStringList items;
    for (int i = 0; i < l->count(); ++i)
        items << l->item(i)->text();
    return items;
}

// Picks an entry of LB1 with the mouse, as a player does.
// The box of the dark pixels inside the drop-down button of a combo box
// shown at zoom (its designed 16 pixels at the right, within its bevel).
QRect ArrowInk(QComboBox& box, qreal zoom)
{
    const QImage image = box.grab().toImage();
    const int inset = qCeil(3 * zoom);
    QRect ink;
    for (int y = inset; y < box.height() - inset; ++y)
        for (int x = box.width() - qRound(16 * zoom) + inset; x < box.width() - inset; ++x)
            if (qGray(Pixel(image, x, y).rgb()) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

void ClickEntry(TFparken& w, int row)
{
    const QRect r = w.LB1->visualItemRect(w.LB1->item(row));
    QTest::mouseClick(w.LB1->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks a group of C1 as a player does: the list's activation signal.
void ChooseGroup(TFparken& w, int index)
{
    w.C1->setCurrentIndex(index);
    emit w.C1->activated(index);
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(); }

    void startsIntoCaseOne()
    {
        Game game;
        TFparken& w = game.Window;
        QVERIFY(w.Game().Ready());
        QCOMPARE(w.windowTitle(), QString("Stellhof"));
        // At zoom 1 where the screen has room, else smaller and on the screen.
        const QRect area = w.screen()->availableGeometry();
        if (area.width() >= 921 + 40 && area.height() >= 676 + 80)
            QCOMPARE(w.Zoom(), 1.0);
        else
            QVERIFY2(w.Zoom() < 1.0 && area.contains(w.geometry()), qPrintable(QString::number(w.Zoom())));
        QVERIFY(game.AtDesignedSize());
        QCOMPARE(w.centralWidget()->size(), QSize(921, 676));
        QCOMPARE(Items(w.C1), (QStringList{"Anfänger", "Schüler", "Lehrling", "Meister", "Experte"}));
        QCOMPARE(w.C1->currentIndex(), 0);
        QCOMPARE(w.LB1->count(), 8);
        QCOMPARE(w.LB1->item(0)->text(), QString("Anfänger-1"));
        QCOMPARE(w.LB1->currentRow(), 0);
        QCOMPARE(w.CaseNo, 1);
        QCOMPARE(w.Game().Board().CaseName, std::string("Anfänger-1"));
        QCOMPARE(w.L5->text(), QString("  Autos: 0  Bewegungen: 0  "));
        QCOMPARE(w.LB2->count(), 0);
        QVERIFY(!w.d1->isEnabled());
        QVERIFY(w.d2->isEnabled() && w.d3->isEnabled());
        QVERIFY(w.Game().Moves().empty());
        QCOMPARE(w.Timer1->interval(), 400);
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(w.Me1->toPlainText(),
                 QString("Das rote Auto mit dem Pfeil \nsoll zur Ausfahrt. \nDie Autos können mit der \n"
                         "Maus längs ihrer Ausrichtung \nverschoben werden."));
        QCOMPARE(w.d3->text(), QString("Aufgabe lösen!"));
        QCOMPARE(w.PB1->size(), QSize(480, 480));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint); // and it can be resized

        // Activation again (after a message box, say) starts nothing anew.
        w.LB1->setCurrentRow(2);
        w.Formactivate();
        QCOMPARE(w.CaseNo, 3);
        QCOMPARE(w.C1->count(), 5);
    }

    void fontsNameInstalledFamilies()
    {
        // Verdana and Arial where they are installed, else their look-alikes;
        // a family installed nowhere is left to fontconfig as it is named.
        const QStringList installed = QFontDatabase::families();
        const auto either = [&installed](const QString& designed, const QString& lookAlike) {
            return installed.contains(designed) ? designed : lookAlike;
        };
        const QString verdana = either("Verdana", "DejaVu Sans");
        const QString arial = either("Arial", "Liberation Sans");
        QCOMPARE(InstalledFamily("Verdana"), verdana);
        QCOMPARE(InstalledFamily("Arial"), arial);
        QCOMPARE(InstalledFamily("DejaVu Sans"), QString("DejaVu Sans"));
        QCOMPARE(InstalledFamily("Keine Schrift"), QString("Keine Schrift"));

        // The window's texts in those families, at the sizes it was laid out in.
        Game game;
        TFparken& w = game.Window;
        QVERIFY(game.AtDesignedSize());
        struct Expected {
            const char* Name;
            QWidget* Control;
            QString Family;
            int Pixels;
            bool Bold;
            bool Italic;
        };
        const Expected table[] = {
            {"menu bar", w.menuBar(), arial, 13, false, false},
            {"L6", w.L6, verdana, 13, true, false},
            {"L5", w.L5, verdana, 21, true, true},
            {"L2", w.L2, verdana, 13, true, false},
            {"C1", w.C1, verdana, 12, false, false},
            {"LB1", w.LB1, verdana, 12, false, false},
            {"d1", w.d1, verdana, 13, false, false},
            {"Me1", w.Me1, verdana, 11, false, false},
            {"L1", w.L1, verdana, 13, false, false},
            {"LB2", w.LB2, verdana, 12, false, false},
        };
        for (const Expected& e : table) {
            const QFontInfo shown(e.Control->font());
            QVERIFY2(shown.family() == e.Family && shown.pixelSize() == e.Pixels && shown.bold() == e.Bold &&
                         shown.italic() == e.Italic,
                     qPrintable(QString("%1: %2 %3 px%4%5")
                                    .arg(e.Name, shown.family())
                                    .arg(shown.pixelSize())
                                    .arg(shown.bold() ? " bold" : "", shown.italic() ? " italic" : "")));
        }
    }

    void boardPixels()
    {
        Game game;
        QVERIFY(game.AtDesignedSize());
        const QImage img = game.Board();
        // Anfänger-1: red car at (2,3)-(3,3), blue truck (4,2)-(4,4), empty (1,1).
        QCOMPARE(Pixel(img, 5, 5), Back);                  // empty cell, first pixel
        QCOMPARE(Pixel(img, 80, 80), Back);                // its last pixel
        QCOMPARE(Pixel(img, 81, 40), QColor(Qt::white));   // gap
        QCOMPARE(Pixel(img, 40, 81), QColor(Qt::white));   // the gap below it
        QCOMPARE(Pixel(img, 120, 161), QColor(Qt::white)); // below cell (2,2), 85 to 160
        QCOMPARE(Pixel(img, 4, 40), QColor(Qt::white));    // margin before column 1
        const QColor red(255, 0, 0);
        QCOMPARE(Pixel(img, 85 + 20, 165 + 38), red); // inside the car
        // Its arrow toward the exit, white with a dark edge, in its middle.
        QCOMPARE(Pixel(img, 85 + 77, 165 + 37), QColor(Qt::white));
        QCOMPARE(Pixel(img, 85 + 53, 165 + 37), QColor(0x40, 0x40, 0x40)); // its tail
        QCOMPARE(Pixel(img, 85 + 52, 165 + 37), red);
        QCOMPARE(Pixel(img, 85 + 101, 165 + 37), QColor(0x40, 0x40, 0x40)); // its tip
        QCOMPARE(Pixel(img, 85 + 102, 165 + 37), red);
        QCOMPARE(Pixel(img, 85 + 78, 165), QColor(Qt::black)); // its top outline
        QCOMPARE(Pixel(img, 85, 165), Back);                   // rounded corner
        QCOMPARE(Pixel(img, 85 + 155, 165 + 38), Back);        // one-pixel right margin
        QCOMPARE(Pixel(img, 85 + 78, 165 + 75), Back);         // one-pixel bottom margin
        QCOMPARE(Pixel(img, 85 + 154, 165 + 38), QColor(Qt::black));
        QCOMPARE(Pixel(img, 245 + 38, 85 + 118), QColor(0, 0, 255)); // the truck

        const TCase& b = game.Window.Game().Board();
        QCOMPARE(b.Vehicle(1).Width, 156);
        QCOMPARE(b.Vehicle(1).Height, 76);
        QCOMPARE(b.Vehicle(2).Width, 76);
        QCOMPARE(b.Vehicle(2).Height, 236);
        for (int k = 1; k <= b.VehicleCount; ++k) {
            const auto* picture = dynamic_cast<const VehiclePicture*>(b.Vehicle(k).Image.get());
            QVERIFY(picture);
            // In the screen's own pixels.
            QCOMPARE(picture->Image.size(),
                     QSize(b.Vehicle(k).Width, b.Vehicle(k).Height) * game.Window.PB1->devicePixelRatio());
        }
    }

    // A board pixel edge lies on the first screen pixel whose centre is at
    // or after it: rounded to the nearest, not cut off, where the fraction
    // is above one half (1.25 and 1.75); a rectangle ends one pixel before
    // its right and bottom edges.
    void screenEdgesRoundToTheNearestPixel()
    {
        struct Edge {
            int X;
            qreal Ratio;
            int Screen;
        };
        for (const Edge& e : {Edge{0, 1.25, 0}, Edge{1, 1.25, 1}, Edge{2, 1.25, 2}, Edge{3, 1.25, 4}, Edge{1, 1.5, 1},
                              Edge{3, 1.5, 4}, Edge{5, 1.5, 7}, Edge{1, 1.75, 2}, Edge{2, 1.75, 3}, Edge{3, 1.75, 5},
                              Edge{85, 2, 170}, Edge{161, 3, 483}, Edge{161, 1, 161}})
            QVERIFY2(ScreenEdge(e.X, e.Ratio) == e.Screen,
                     qPrintable(QString("%1 at %2: %3").arg(e.X).arg(e.Ratio).arg(ScreenEdge(e.X, e.Ratio))));
        QCOMPARE(ScreenRect({85, 85, 161, 161}, 1), QRect(QPoint(85, 85), QPoint(160, 160)));
        QCOMPARE(ScreenRect({85, 85, 161, 161}, 1.5), QRect(QPoint(127, 127), QPoint(240, 240)));
    }

    // A box fitted whole (the board) is never short of its designed pixels
    // zoomed, also where rounding each of its edges would lose one: at x ·
    // zoom 10.6 and w · zoom 100.3 its edges fall on 11 and 111. The table:
    // every box of up to 60 pixels, 40 from the edge, whose fractions fall
    // so, at zooms from the smallest to 3, and the board's own box at each.
    void wholeBoxesKeepTheirZoomedPixels()
    {
        QWidget root;
        auto* box = new QWidget(&root);
        TDesignedLayout layout(&root);
        layout.Add(box, TDesignedLayout::Fit::Whole);
        const auto fraction = [](qreal v) { return v - std::floor(v); };
        int badlyFalling = 0;
        for (qreal zoom = SmallestZoom; zoom <= 3.0; zoom += 0.00731) {
            layout.Apply(zoom, QPoint(7, 3));
            std::vector<QRect> designed{QRect(376, 120, 480, 480)};
            for (int x = 0; x <= 40; ++x)
                for (int w = 1; w <= 60; ++w)
                    if (std::abs(fraction(x * zoom) - 0.6) < 0.05 && std::abs(fraction(w * zoom) - 0.3) < 0.05)
                        designed.emplace_back(x, x, w, w);
            badlyFalling += static_cast<int>(designed.size()) - 1;
            for (const QRect& d : designed) {
                layout.SetDesigned(box, d);
                const QSize least(qCeil(d.width() * zoom), qCeil(d.height() * zoom));
                QVERIFY2(box->width() >= least.width() && box->height() >= least.height(),
                         qPrintable(QString("%1,%2 %3x%4 at zoom %5: %6x%7")
                                        .arg(d.x())
                                        .arg(d.y())
                                        .arg(d.width())
                                        .arg(d.height())
                                        .arg(zoom, 0, 'g', 6)
                                        .arg(box->width())
                                        .arg(box->height())));
            }
        }
        QVERIFY2(badlyFalling > 1000, qPrintable(QString::number(badlyFalling)));
    }

    void frameAndExitLabel()
    {
        // Every exit side, on boards of our own.
        Game game({"Case,Right", "1,3,r,2,red,r", "Case,Up", "1,2,d,2,red,u", "Case,Left", "3,1,r,2,red,l", "Case,Down",
                   "6,2,d,2,red,d"});
        TFparken& w = game.Window;
        QVERIFY(game.AtDesignedSize());
        const QPoint pb = w.PB1->pos();
        const int fw = w.frameGeometry().width(); // the platform's border included
        QCOMPARE(pb, QPoint(204 + (fw - 204 - 480) / 2, 120));
        QCOMPARE(w.L5->x(), (fw - 204) / 2 + 204 - 150);

        const QImage window = w.centralWidget()->grab().toImage();
        const QColor black(Qt::black);
        // Outer frame 9 pixels outside the paint box, inner frame 5.
        QCOMPARE(Pixel(window, pb.x() - 9, pb.y() + 100), black);
        QCOMPARE(Pixel(window, pb.x() - 5, pb.y() + 100), black);
        QCOMPARE(Pixel(window, pb.x() - 7, pb.y() + 100), QColor(Qt::white));
        // ... and 11 and 7 pixels beyond its right and bottom edges.
        QCOMPARE(Pixel(window, pb.x() + 480 + 11, pb.y() + 100), black);
        QCOMPARE(Pixel(window, pb.x() + 480 + 7, pb.y() + 100), black);
        QCOMPARE(Pixel(window, pb.x() + 480 + 9, pb.y() + 100), QColor(Qt::white));
        QCOMPARE(Pixel(window, pb.x() + 100, pb.y() + 480 + 11), black);
        QCOMPARE(Pixel(window, pb.x() + 100, pb.y() - 9), black);

        const struct {
            QPoint Offset; // of L6 from the paint box
        } exits[] = {{{480, 165}}, {{5, 5 - 76}}, {{5 - 76, 5}}, {{405, 480}}};
        for (int n = 1; n <= 4; ++n) {
            w.LoadCase(n);
            QTest::qWait(1);
            w.centralWidget()->repaint();
            QCOMPARE(w.L6->size(), QSize(76, 76));
            QCOMPARE(w.L6->pos() - pb, exits[n - 1].Offset);
            QVERIFY(w.L6->isVisible());
        }
        // The label hides both frame lines at the exit.
        w.LoadCase(1);
        w.centralWidget()->repaint();
        const QImage open = w.grab().toImage();
        const QPoint l6 = w.L6->mapTo(&w, QPoint(0, 0));
        QCOMPARE(Pixel(open, l6.x() + 10, l6.y() + 30), QColor(Qt::white));
    }

    void levelSelection()
    {
        Game game;
        TFparken& w = game.Window;
        ChooseGroup(w, 2);
        QCOMPARE(w.CaseNo, 19);
        QCOMPARE(w.LB1->currentRow(), 0);
        QCOMPARE(Items(w.LB1).front(), QString("Lehrling-1"));
        QCOMPARE(w.LB1->count(), 10);

        ChooseGroup(w, 3);
        ClickEntry(w, 2);
        QCOMPARE(w.CaseNo, 31);
        QCOMPARE(w.Game().Board().CaseName, std::string("Meister-3"));

        // Keys move the choice as well.
        w.LB1->setFocus();
        QTest::keyClick(w.LB1, Qt::Key_Down);
        QCOMPARE(w.CaseNo, 32);

        w.LoadCase(8);
        QCOMPARE(w.C1->currentIndex(), 0);
        w.NextJamBtnClick();
        QCOMPARE(w.CaseNo, 9);
        QCOMPARE(w.C1->currentText(), QString("Schüler"));
        QCOMPARE(w.LB1->currentItem()->text(), QString("Schüler-1"));

        w.LoadCase(48);
        w.NextJamBtnClick();
        QCOMPARE(w.CaseNo, 1);
        QCOMPARE(w.C1->currentIndex(), 0);
        QCOMPARE(w.LB1->currentRow(), 0);

        // A case before the selection: the walk goes forward and wraps.
        w.LoadCase(40);
        w.LoadCase(12);
        QCOMPARE(w.C1->currentText(), QString("Schüler"));
        QCOMPARE(w.LB1->currentItem()->text(), QString("Schüler-4"));
    }

    void restartPutsEverythingBack()
    {
        Game game;
        TFparken& w = game.Window;
        const Grid start = w.Game().Board().Grid;
        // Vehicle 3 (green truck at columns 3-5 of row 6) one cell left.
        const QPoint from = game.CellCentre(4, 6);
        Press(w, from);
        MoveTo(w, from - QPoint(80, 0));
        Release(w, from - QPoint(80, 0));
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1"}));
        QVERIFY(w.d1->isEnabled());
        w.RestartthisjamClick();
        QCOMPARE(w.Game().Board().Grid, start);
        QVERIFY(w.Game().Moves().empty());
        QCOMPARE(w.L5->text(), QString("  Autos: 0  Bewegungen: 0  "));
        QVERIFY(!w.d1->isEnabled());
        QCOMPARE(w.LB1->currentRow(), 0);
    }

    void solvedBoardKeepsItsPicture()
    {
        Game game({"Case,Win", "4,3,r,2,red,r", "1,1,r,2,blue"});
        TFparken& w = game.Window;
        Drag(w, 1, {{80, 0}});
        QVERIFY(w.Game().Board().Solved);
        const QImage before = game.Board();
        w.PB1->invalidate();
        w.hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PB1->repaint();
        QCOMPARE(game.Board(), before);

        // At another zoom it is drawn anew, as it stands: the red car on the
        // goal, the blue one where it was.
        w.resize(2 * 921, 2 * 676 + w.height() - w.Canvas->height());
        QTRY_VERIFY(w.Zoom() > 1.9);
        const QImage zoomed = game.Board();
        const Tvehicle& red = w.Game().Board().Vehicle(1);
        const Tvehicle& blue = w.Game().Board().Vehicle(2);
        QCOMPARE(Pixel(zoomed, w.PB1->FromBoard(red.Bounds.Left + 20, CentreY(red.Bounds)).x(),
                       w.PB1->FromBoard(red.Bounds.Left + 20, CentreY(red.Bounds)).y()),
                 QColor(255, 0, 0));
        QCOMPARE(Pixel(zoomed, w.PB1->FromBoard(CentreX(blue.Bounds), CentreY(blue.Bounds)).x(),
                       w.PB1->FromBoard(CentreX(blue.Bounds), CentreY(blue.Bounds)).y()),
                 QColor(0, 0, 255));
    }

    void noCasesLeavesEverythingEmpty()
    {
        Game game({"; nothing here", "Case,Broken", "9,9,r,2,red,r"});
        TFparken& w = game.Window;
        QCOMPARE(w.C1->count(), 0);
        QCOMPARE(w.LB1->count(), 0);
        QCOMPARE(w.CaseNo, 0);
        QVERIFY(!w.d1->isEnabled() && !w.d2->isEnabled() && !w.d3->isEnabled());
        w.NextJamBtnClick();
        QCOMPARE(w.Game().Board().VehicleCount, 0);
    }

    // Painting the panel again and again, with the focus and the pointer
    // moving over it, draws with the palettes it drew with before: the
    // style's pictures come from Qt's pixmap cache instead of adding to it,
    // and the game's memory levels off. A control with a style of its own
    // (the drop-down box's, for its zoomed arrow) does not draw with the
    // application's: that style's base is watched too.
    void repaintsLeaveThePixmapCacheAlone()
    {
        Game game;
        TFparken& w = game.Window;
        auto* keys = new PaletteKeys; // the application owns its style
        QApplication::setStyle(keys);
        std::vector<const PaletteKeys*> watched{keys};
        for (QProxyStyle* own : w.findChildren<QProxyStyle*>()) {
            auto* base = new PaletteKeys(own->baseStyle()->name()); // the proxy owns its base
            own->setBaseStyle(base);
            watched.push_back(base);
        }
        QVERIFY2(watched.size() > 1, "the drop-down box's own style");
        const auto seen = [&] {
            std::size_t n = 0;
            for (const PaletteKeys* k : watched)
                n += k->Seen.size();
            return n;
        };
        auto paintAgain = [&] {
            w.C1->setFocus();
            w.C1->repaint();
            QTest::mouseMove(w.C1, QPoint(5, 5));
            w.C1->repaint();
            w.LB1->setFocus();
            w.d2->setFocus();
            QTest::mouseMove(w.d2, QPoint(5, 5));
            w.P1->repaint();
        };
        paintAgain();
        const std::size_t looks = seen();
        for (int i = 0; i < 200; ++i)
            paintAgain();
        const std::size_t after = seen();
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QCOMPARE(after, looks);
    }

    // A Return held down presses the focused button once, not with every
    // repeat of the key.
    void heldReturnPressesOnce()
    {
        Game game;
        TFparken& w = game.Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.d2->setFocus();
        QSignalSpy clicks(w.d2, &QPushButton::clicked);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(w.d2, &repeat);
        QCOMPARE(clicks.count(), 0);
        QTest::keyClick(w.d2, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    // Beside an exit at the top the label meets the counters line, which is
    // made after it: the label is on top.
    void exitLabelAboveTheCountersLine()
    {
        Game game({"Case,Top", "3,5,u,2,red,u", "1,1,r,2,blue"});
        TFparken& w = game.Window;
        const QRect both = w.L5->geometry() & w.L6->geometry();
        QVERIFY2(!both.isEmpty(), "the label and the counters line do not meet");
        QCOMPARE(w.Canvas->childAt(both.center()), static_cast<QWidget*>(w.L6));
    }

    // Resized, the window shows the design at one zoom, centred, and plays
    // as before; back at the designed size it is the same window, pixel
    // for pixel.
    void zoomScalesTheDesign()
    {
        Game game;
        TFparken& w = game.Window;
        QVERIFY(game.AtDesignedSize()); // on a screen too small for it, started smaller
        const QSize smallest = w.minimumSize();
        const QImage designedLook = w.grab().toImage();
        const QRect arrow = ArrowInk(*w.C1, 1.0);
        QVERIFY2(arrow.width() >= 5 && arrow.height() >= 3,
                 qPrintable(QString("%1x%2").arg(arrow.width()).arg(arrow.height())));
        const QList<QWidget*> controls{w.PB1, w.L6, w.L5, w.P1, w.L2,  w.C1, w.L3,
                                       w.LB1, w.d1, w.d2, w.d3, w.Me1, w.L1, w.LB2};
        std::vector<QRect> designed;
        std::vector<int> fonts;
        for (const QWidget* c : controls) {
            designed.push_back(c->geometry());
            fonts.push_back(c->font().pixelSize());
        }
        const int menu = w.menuBar()->height();

        // Twice as high as designed and wider still: zoom 2, centred across.
        game.ResizeClient({2 * 921 + 100, 2 * 676});
        QCOMPARE(w.Zoom(), 2.0);
        QCOMPARE(w.Canvas->height(), 2 * 676);
        const QPoint origin(50, 0);
        for (int i = 0; i < controls.size(); ++i) {
            const QWidget* c = controls[i];
            const QRect want(2 * designed[i].topLeft() + (c->parentWidget() == w.Canvas ? origin : QPoint()),
                             2 * designed[i].size());
            const bool sizedToText = qobject_cast<const QLabel*>(c) && c != w.L6;
            QVERIFY2(
                c->geometry() == want || (sizedToText && c->pos() == want.topLeft() && c->width() >= want.width() &&
                                          c->height() == want.height()),
                qPrintable(QString("%1 at %2,%3 %4x%5")
                               .arg(c->accessibleName().isEmpty() ? c->metaObject()->className() : c->accessibleName())
                               .arg(c->x())
                               .arg(c->y())
                               .arg(c->width())
                               .arg(c->height())));
            if (c != w.PB1) // which draws no text
                QVERIFY2(c->font().pixelSize() == 2 * fonts[i], c->metaObject()->className());
        }
        QVERIFY(w.menuBar()->height() > menu);
        QCOMPARE(w.minimumSize(), smallest); // whatever the menu bar's height now
        // Wider at the same zoom: centred anew.
        const QPoint boardAt = w.PB1->pos();
        game.ResizeClient({2 * 921 + 300, 2 * 676});
        QCOMPARE(w.Zoom(), 2.0);
        QCOMPARE(w.PB1->pos(), boardAt + QPoint(100, 0));
        game.ResizeClient({2 * 921 + 100, 2 * 676});
        // The style sheets' lengths too: the lists' rows, the drop-down's font.
        QCOMPARE(w.LB1->visualItemRect(w.LB1->item(0)).height(), 2 * 14);
        QCOMPARE(w.C1->view()->font().pixelSize(), 2 * 12);
        // The drop-down's arrow, which the style draws at a size of its own.
        const QRect zoomedArrow = ArrowInk(*w.C1, 2.0);
        QVERIFY2(std::abs(zoomedArrow.width() - 2 * arrow.width()) <= 2 &&
                     std::abs(zoomedArrow.height() - 2 * arrow.height()) <= 2,
                 qPrintable(QString("arrow %1x%2 at zoom 2, %3x%4 at 1")
                                .arg(zoomedArrow.width())
                                .arg(zoomedArrow.height())
                                .arg(arrow.width())
                                .arg(arrow.height())));
        // The panel's colour down the whole left, left of the centred panel too.
        const QImage wide = w.Canvas->grab().toImage();
        QCOMPARE(Pixel(wide, 10, 100), Back);
        QCOMPARE(Pixel(wide, w.Canvas->width() - 10, 100), QColor(Qt::white));
        // The frame's lines, two pixels wide, 9 and 5 board pixels left of the board.
        const QPoint box = w.PB1->pos();
        for (const int x : {-18, -17, -10, -9})
            QCOMPARE(Pixel(wide, box.x() + x, box.y() + 200), QColor(Qt::black));
        for (const int x : {-19, -16, -11, -8})
            QCOMPARE(Pixel(wide, box.x() + x, box.y() + 200), QColor(Qt::white));

        // The board drawn at the zoom, in two-pixel lines.
        QImage board = game.Board();
        QCOMPARE(board.deviceIndependentSize().toSize(), QSize(960, 960));
        const QColor red(255, 0, 0);
        QCOMPARE(Pixel(board, 2 * (85 + 20), 2 * (165 + 38)), red);
        QCOMPARE(Pixel(board, 2 * (85 + 78), 2 * 165), QColor(Qt::black));
        QCOMPARE(Pixel(board, 2 * (85 + 78), 2 * 165 + 1), QColor(Qt::black));
        QCOMPARE(Pixel(board, 2 * (85 + 78), 2 * 165 + 2), red);
        QCOMPARE(Pixel(board, 2 * 161 - 1, 2 * 120), Back);
        QCOMPARE(Pixel(board, 2 * 161, 2 * 120), QColor(Qt::white));

        // A screen reader is told the vehicles' places on the screen: on
        // their pictures, at their zoomed size.
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(w.PB1);
        QVERIFY(items && items->childCount() == w.Game().Board().VehicleCount);
        for (int i = 0; i < items->childCount(); ++i) {
            const QRect place = items->child(i)->rect();
            // A quarter in from its corner: in its fill, clear of the
            // rounded corner and of the red car's arrow in the middle.
            const QPoint inside = w.PB1->mapFromGlobal(place.topLeft() + QPoint(place.width() / 4, place.height() / 4));
            QCOMPARE(std::min(place.width(), place.height()), 2 * 76);
            QVERIFY2(Pixel(board, inside.x(), inside.y()) != Back &&
                         Pixel(board, inside.x(), inside.y()) != QColor(Qt::white),
                     qPrintable(items->child(i)->text(QAccessible::Name)));
        }

        // Played by the pointer and the keys at the zoom.
        Drag(w, 3, {{-20, 0}, {-80, 0}});
        QCOMPARE(w.Game().Board().Vehicle(3).Col, 2);
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1"}));

        // At a zoom that is no whole number, a step leaves what a full repaint shows.
        game.ResizeClient({700, 560});
        QVERIFY(w.Zoom() < 0.8);
        QVERIFY(w.Zoom() > 0.7);
        game.Board();
        Drag(w, 3, {{-80, 0}});
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1", "CL1"}));
        const QImage stepped = game.Board();
        w.PB1->invalidate();
        QCOMPARE(game.Board(), stepped);
        QVERIFY(w.Me1->font().pixelSize() >= SmallestTextPixels);

        // Never smaller than the smallest zoom.
        w.resize(100, 100);
        QTRY_COMPARE(w.Zoom(), SmallestZoom);
        QCOMPARE(w.Canvas->size(), ZoomSize(TFparken::ClientDesign, SmallestZoom));

        // Back at the designed size: as it was.
        w.LoadCase(1);
        game.ResizeClient(TFparken::ClientDesign);
        QCOMPARE(w.Zoom(), 1.0);
        QCOMPARE(w.menuBar()->height(), menu);
        QTest::qWait(1);
        QCOMPARE(w.grab().toImage(), designedLook);
    }

    // Each list shows the rows it shows at zoom 1, whole, at every zoom: no
    // row cut at the bottom, none lower than its font, no scroll bar that
    // zoom 1 does not show.
    void listsShowTheirRowsWhole()
    {
        Game game;
        TFparken& w = game.Window;
        w.d3->click(); // the moves of a solve in the move list
        QTRY_COMPARE_WITH_TIMEOUT(game.Messages.Texts.size(), std::size_t{1}, 10000);
        QVERIFY(w.LB2->count() > 0);
        const struct {
            QListWidget* List;
            int Rows;
        } lists[] = {{w.LB1, 8}, {w.LB2, 14}};
        for (const qreal zoom : {0.64, 0.78, 1.0, 1.31, 1.5, 1.81, 3.0}) {
            game.ResizeClient(ZoomSize(TFparken::ClientDesign, zoom));
            QVERIFY2(std::abs(w.Zoom() - zoom) < 0.01, qPrintable(QString("zoom %1 for %2").arg(w.Zoom()).arg(zoom)));
            for (const auto& [list, rows] : lists) {
                const int row = list->visualItemRect(list->item(0)).height();
                const QString where = QString("zoom %1, %2: %3 rows of %4 in %5 pixels")
                                          .arg(zoom)
                                          .arg(list->accessibleName())
                                          .arg(rows)
                                          .arg(row)
                                          .arg(list->viewport()->height());
                QVERIFY2(list->viewport()->height() == rows * row, qPrintable(where));
                QVERIFY2(row >= QFontMetrics(list->font()).height(), qPrintable(where + ", lower than its font"));
                QVERIFY2(!list->horizontalScrollBar()->isVisible(), qPrintable(where + ", a scroll bar across"));
                QVERIFY2(list->verticalScrollBar()->isVisible() == (list->count() > rows),
                         qPrintable(where + ", a scroll bar down"));
            }
            QVERIFY2(w.LB1->geometry().bottom() < w.d1->y(), "the level list reaches the buttons");
        }
    }

    // A resize by a pixel changes the zoom a little, the board's box often
    // not: the board is drawn anew all the same, as a full repaint draws it.
    void smallResizesRedrawTheBoard()
    {
        Game game;
        TFparken& w = game.Window;
        Drag(w, 3, {{-80, 0}});
        int sameBox = 0;
        QSize box;
        qreal zoom = 0;
        for (int height = 520; height < 540; ++height) {
            w.resize(1000, height + w.height() - w.Canvas->height()); // the height sets the zoom
            QTest::qWait(10);
            sameBox += w.PB1->size() == box && w.Zoom() != zoom ? 1 : 0;
            box = w.PB1->size();
            zoom = w.Zoom();
            w.PB1->repaint();
            const QImage shown = w.PB1->canvas().copy();
            w.ImagePaint();
            QVERIFY2(w.PB1->canvas() == shown,
                     qPrintable(QString("client height %1, zoom %2").arg(height).arg(w.Zoom())));
        }
        QVERIFY2(sameBox > 0, "no new zoom kept the board's box");
    }

    void escapeCloses()
    {
        Game game;
        game.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.Window));
        QTest::keyClick(&game.Window, Qt::Key_Escape);
        QVERIFY(!game.Window.isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
