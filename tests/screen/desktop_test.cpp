// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the desktops players have: a dark theme, a scaled screen, a
// window manager on a small screen, Wayland; and what ties the window to a
// desktop (icon, class, Qt's texts, focus marks, keys, repainting). Each
// CTest entry starts the desktop it needs and names the functions to run.
#include "screen_fixture.h"

#include "common/keyboard_path.h"
#include "levels/generator.h"
#include "play/rules.h"
#include "solver/compaction.h"
#include "view/formcanvas.h"
#include "view/zoom.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

using namespace stellhof;
using namespace stellhof::screen;

namespace {

QString Why(const QString& where, const QStringList& bad) { return where + ": " + bad.mid(0, 6).join("; "); }

// Relative luminance and contrast ratio as the WCAG define them.
double Luminance(const QColor& c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels that change between two pictures of one place with a contrast
// of 3 : 1 or more, which a focus mark needs to be seen.
int ClearChanges(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += Contrast(a.pixelColor(x, y), b.pixelColor(x, y)) >= 3.0 ? 1 : 0;
    return n;
}

// The contrast of the text in an area of the screen: its strongest pixel
// against the area's commonest colour, the background.
double TextContrast(const QImage& area)
{
    const auto [counts, back] = ColoursOf(area);
    double best = 1.0;
    for (const auto& [colour, n] : counts)
        best = std::max(best, Contrast(QColor(colour), QColor(back)));
    return best;
}

// The central widget's pixels: the window below its menu bar.
QImage Client(const TFparken& w) { return Region(Shot(), w.centralWidget()); }

const char* const ReferenceOption = "--capture-light-reference";

// The window as a desktop without colours of its own shows it, saved by a
// second run of this program started with ReferenceOption.
int CaptureLightReference(const QString& file)
{
    PrepareApplication();
    ScreenGame game;
    return Client(game.Window).save(file) ? 0 : 1;
}

QImage LightReference()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("light.png");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "GTK_THEME", "STELLHOF_DARK_PALETTE"})
        env.remove(name);
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {ReferenceOption, file});
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The lengths of the runs of black pixels along a line of the screen.
std::vector<int> BlackRuns(const QImage& shot, QPoint from, QPoint step, int count)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        const bool black = shot.pixelColor(from + i * step) == QColor(Qt::black);
        if (black)
            ++run;
        if ((!black || i == count - 1) && run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The cells whose centre on the screen is not the colour of the vehicle
// on it, or the board's colour; at any scale.
QStringList CellMismatches(const TFparken& w, const QImage& shot)
{
    const Geometry& g = w.Game().Board().Geometry;
    QStringList bad;
    std::array<std::array<int, 7>, 7> owner{};
    test::ForEachVehicleCell(w.Game().Board(),
                             [&owner](int c, int r, int k) { owner[std::size_t(c)][std::size_t(r)] = k; });
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            const QPoint p = BoardOnDevice(w, g.OffsetX + (c - 1) * g.Pitch + g.Inner / 2,
                                           g.OffsetY + (r - 1) * g.Pitch + g.Inner / 2);
            const int k = owner[std::size_t(c)][std::size_t(r)];
            const QColor want = k ? ToQColor(w.Game().Board().Vehicle(k).Color) : Back;
            if (shot.pixelColor(p) != want)
                bad << QString("cell %1,%2 is %3").arg(c).arg(r).arg(shot.pixelColor(p).name());
        }
    return bad;
}

const char* KeyName(std::uint8_t dir)
{
    constexpr const char* names[] = {"Left", "Right", "Up", "Down"};
    return names[dir];
}

// The keyboard's mark round the vehicle that has it, on every side: the
// focus colour at the first board pixel of the ring just outside the
// vehicle's edge, or just inside it where the board ends there. A screen
// pixel either way is allowed: a ring of two board pixels may be one screen
// pixel wide, and where the board's place on the screen falls on half a
// pixel the screen rounds it one way or the other.
// Says the sides without it; empty where the ring is whole.
QString KeyboardMarkMissing(const TFparken& w, const QImage& shot)
{
    const Tvehicle& v = w.Game().Board().Vehicle(w.Game().KeyVehicle());
    const QColor mark(0x00, 0x67, 0xc0);
    const auto near = [&](QPoint board) {
        const QPoint p = BoardOnDevice(w, board.x(), board.y());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.pixelColor(p + QPoint(dx, dy)) == mark)
                    return true;
        return false;
    };
    const auto marked = [&](QPoint outside, QPoint inside) { return near(outside) || near(inside); };
    const int ring = std::max(1, w.Game().Board().Geometry.Gap / 2);
    const int side = qRound(w.PB1->width() / w.Zoom()); // the board's, in its pixels
    Rect b = v.Bounds;
    b.Right = std::min(b.Right, side); // the last column and row reach past the board
    b.Bottom = std::min(b.Bottom, side);
    const int midX = b.Left + v.Width / 2;
    const int midY = b.Top + v.Height / 2;
    QStringList missing;
    if (!marked({b.Left - ring, midY}, {b.Left, midY}))
        missing << "left";
    if (!marked({midX, b.Top - ring}, {midX, b.Top}))
        missing << "top";
    if (!marked({b.Right, midY}, {b.Right - ring, midY}))
        missing << "right";
    if (!marked({midX, b.Bottom}, {midX, b.Bottom - ring}))
        missing << "bottom";
    return missing.join(' ');
}

QString RunsText(const std::vector<int>& runs)
{
    QStringList parts;
    for (int r : runs)
        parts << QString::number(r);
    return parts.join(",");
}

// The value of a key of the desktop entry's main group.
QString DesktopEntryValue(const QString& key)
{
    QFile entry(STELLHOF_DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    return {};
}

QString Xprop(const QWidget& w, const QStringList& what)
{
    QProcess xprop;
    xprop.start("xprop", QStringList{"-id", QString::number(w.winId())} + what);
    xprop.waitForFinished(10000);
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

QString Where(const QString& what, const QRect& r, const QRect& area)
{
    return QString("%1 at %2,%3 %4x%5, the work area %6,%7 %8x%9")
        .arg(what)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

// What the player cannot see of the window: controls and the framed board
// outside the work area, text cut by its box.
QStringList Seen(const TFparken& w, const QRect& area)
{
    QStringList bad;
    const auto onScreen = [](const QWidget* c) { return QRect(c->mapToGlobal(QPoint()), c->size()); };
    // Where the screen's pixels are not whole pixels of the window, the
    // window manager's frame in the screen's pixels leaves the window's
    // place rounded to one of them.
    const QRect within = Ratio() == 1.0 ? area : area.adjusted(-1, -1, 1, 1);
    const QList<const QWidget*> controls{w.PB1, w.L6, w.L5, w.P1,  w.L2, w.C1,  w.L3,       w.LB1,
                                         w.d1,  w.d2, w.d3, w.Me1, w.L1, w.LB2, w.menuBar()};
    for (const QWidget* c : controls)
        if (!within.contains(onScreen(c)))
            bad << Where(c->metaObject()->className() + QString(" ") + c->accessibleName(), onScreen(c), area);
    // The frame runs 11 board pixels beyond the board.
    const int frame = qCeil(11 * w.Zoom());
    const QRect framed = onScreen(w.PB1).adjusted(-frame, -frame, frame, frame);
    if (!within.contains(framed))
        bad << Where("the board's frame", framed, area);

    // A label's text cut by its box shows less ink than the same label
    // drawn in a box larger on every side.
    const auto ink = [](const QImage& image) {
        const QRgb ground = image.pixel(0, 0);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != ground ? 1 : 0;
        return n;
    };
    // The label's text as a label of that size draws it.
    const auto drawn = [](const QLabel* label, QSize size) {
        QLabel copy(label->text());
        copy.setFont(label->font());
        copy.setAlignment(label->alignment());
        copy.setWordWrap(label->wordWrap());
        copy.setPalette(label->palette());
        copy.setAutoFillBackground(true);
        copy.resize(size);
        return copy.grab().toImage();
    };
    for (const QLabel* label : {w.L2, w.L3, w.L1, w.L5, w.L6}) {
        const int shown = ink(drawn(label, label->size()));
        const int whole = ink(drawn(label, label->size() + QSize(40, 40)));
        if (shown != whole)
            bad << QString("\"%1\" cut: %2 of %3 pixels of ink in %4x%5")
                       .arg(label->text())
                       .arg(shown)
                       .arg(whole)
                       .arg(label->width())
                       .arg(label->height());
    }
    for (const QPushButton* button : {w.d1, w.d2, w.d3}) {
        const int needs = QFontMetrics(button->font()).horizontalAdvance(button->text());
        if (needs > button->width() - 4)
            bad << QString("\"%1\" needs %2 pixels of %3").arg(button->text()).arg(needs).arg(button->width());
    }
    QTextCursor end(w.Me1->document());
    end.movePosition(QTextCursor::End);
    if (w.Me1->cursorRect(end).bottom() >= w.Me1->viewport()->height())
        bad << QString("the memo's last line ends below it");
    return bad;
}

// A panel along the bottom of the screen that keeps its height from other
// windows, as a desktop's task bar does (_NET_WM_STRUT_PARTIAL).
class BottomPanel {
public:
    explicit BottomPanel(int height) // in the screen's pixels
    {
        Widget_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        Widget_.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
        SetHeight(height);
    }

    // Also while a window is open: the work area changes under it.
    void SetHeight(int height)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect all = screen->geometry();
        const int device = qRound(all.width() * Ratio());
        const int logical = qCeil(height / Ratio());
        Widget_.setGeometry(0, all.height() - logical, all.width(), logical);
        if (!Widget_.isVisible()) {
            Widget_.show();
            if (!QTest::qWaitForWindowExposed(&Widget_))
                qFatal("the panel was never shown");
        }
        const QString strut = QString("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, 0, %2").arg(height).arg(device - 1);
        Xprop(Widget_, {"-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL", strut});
        Xprop(Widget_, {"-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", QString("0, 0, 0, %1").arg(height)});
        const int bottom = all.bottom() - logical;
        if (!QTest::qWaitFor([&] { return std::abs(screen->availableGeometry().bottom() - bottom) <= 1; }, 5000))
            qFatal("the window manager keeps no room for the panel: the work area ends at %d, not %d",
                   screen->availableGeometry().bottom(), bottom);
    }

private:
    QWidget Widget_;
};

// Every vehicle whole at the window's zoom on this screen: across its
// middle row and down its middle column its two outlines, where the board's
// geometry scaled by the screen's pixels per board pixel puts its two ends,
// and its four corners rounded off (the pixel just inside each corner is not
// the vehicle's fill). The oracle is the geometry, not the game's painting.
QStringList VehiclesCut(const TFparken& w)
{
    QStringList bad;
    const qreal r = Ratio() * w.Zoom(); // screen pixels per board pixel
    const QPoint o = ToDevice(w.PB1->mapToGlobal(QPoint()));
    const int slack = 1 + qCeil(r); // rounding onto screen pixels, the line's width
    const QImage shot = Shot();
    struct Run {
        int First;
        int Last;
    };
    // The black runs from a to b (screen pixels) along x (or y).
    const auto runs = [&](int fixed, int a, int b, bool alongX) {
        std::vector<Run> found;
        for (int p = a; p <= b; ++p) {
            const QPoint at = alongX ? QPoint(p, fixed) : QPoint(fixed, p);
            if (shot.pixelColor(at) != QColor(Qt::black))
                continue;
            if (!found.empty() && found.back().Last == p - 1)
                found.back().Last = p;
            else
                found.push_back({p, p});
        }
        return found;
    };
    const auto near = [&](int seen, qreal wanted) { return std::abs(seen - wanted) <= slack; };
    for (int k = 1; k <= w.Game().Board().VehicleCount; ++k) {
        const Tvehicle& v = w.Game().Board().Vehicle(k);
        if (!v.OnBoard || v.BrushStyle != 0 || v.Shape != 2)
            continue;
        // The outline goes round all but the picture's last column and row.
        const qreal left = o.x() + v.Bounds.Left * r;
        const qreal top = o.y() + v.Bounds.Top * r;
        const qreal right = o.x() + (v.Bounds.Right - 2) * r;
        const qreal bottom = o.y() + (v.Bounds.Bottom - 2) * r;
        const QPoint middle(qRound((left + right) / 2), qRound((top + bottom) / 2));
        const std::vector<Run> across = runs(middle.y(), int(left) - slack, int(right) + slack, true);
        const std::vector<Run> down = runs(middle.x(), int(top) - slack, int(bottom) + slack, false);
        const QString where = QString("vehicle %1 (board %2,%3 to %4,%5):")
                                  .arg(k)
                                  .arg(v.Bounds.Left)
                                  .arg(v.Bounds.Top)
                                  .arg(v.Bounds.Right)
                                  .arg(v.Bounds.Bottom);
        // Two black runs, the first from about `from`, the last to about `to`.
        const auto outlined = [&](const std::vector<Run>& found, qreal from, qreal to) {
            return found.size() == 2 && near(found[0].First, from) && near(found[1].Last, to);
        };
        const auto why = [&](const char* way, const std::vector<Run>& found, qreal from, qreal to) {
            return QString("%1 %2 black runs %3, wanted 2 from about %4 to %5")
                .arg(where)
                .arg(found.size())
                .arg(way)
                .arg(from)
                .arg(to);
        };
        if (!outlined(across, left, right) || !outlined(down, top, bottom)) {
            bad << why("across", across, left, right) + "; " + why("down", down, top, bottom);
            continue;
        }
        const QColor fill = shot.pixelColor(middle);
        for (const QPoint corner :
             {QPoint(across[0].First + 1, down[0].First + 1), QPoint(across[1].Last - 1, down[0].First + 1),
              QPoint(across[0].First + 1, down[1].Last - 1), QPoint(across[1].Last - 1, down[1].Last - 1)})
            if (shot.pixelColor(corner) == fill)
                bad << QString("%1 the corner at %2,%3 is not rounded off").arg(where).arg(corner.x()).arg(corner.y());
    }
    return bad;
}

// The monitors of the run (STELLHOF_XVFB_MONITORS of with-xvfb): their
// places on the X screen in its pixels and Qt's scale on each.
struct Monitor {
    QString Name;
    QRect Area;
    qreal Scale;
};

std::vector<Monitor> Monitors()
{
    std::vector<Monitor> found;
    static const QRegularExpression one(R"((\w+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+) \S+ ([\d.]+))");
    for (const QString& part : qEnvironmentVariable("STELLHOF_XVFB_MONITORS").split(',')) {
        const QRegularExpressionMatch m = one.match(part.trimmed());
        if (m.hasMatch())
            found.push_back(
                {m.captured(1),
                 QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                 m.captured(6).toDouble()});
    }
    return found;
}

QString Output(const QString& program, const QStringList& args)
{
    QProcess run;
    run.start(program, args);
    run.waitForFinished(10000);
    return QString::fromLatin1(run.readAllStandardOutput());
}

// A top-level window as the X server has it, in the screen's pixels: the
// client's place and size, the frame the window manager puts round it
// (_NET_FRAME_EXTENTS) and the smallest size the window asks for
// (WM_NORMAL_HINTS).
struct XWindow {
    QRect Client;
    QMargins Frame;
    QSize Least;
    QRect Framed() const { return Client.marginsAdded(Frame); }
};

XWindow ReadXWindow(const QWidget& w)
{
    const QString id = QString::number(w.winId());
    const QString info = Output("xwininfo", {"-id", id});
    const auto field = [&info](const QString& name) {
        return QRegularExpression(name + R"(:\s*(-?\d+))").match(info).captured(1).toInt();
    };
    XWindow x;
    x.Client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    const QRegularExpressionMatch extents =
        QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(Output("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (extents.hasMatch())
        x.Frame = QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(), extents.captured(2).toInt(),
                           extents.captured(4).toInt());
    const QRegularExpressionMatch least =
        QRegularExpression(R"(minimum size: (\d+) by (\d+))").match(Output("xprop", {"-id", id, "WM_NORMAL_HINTS"}));
    if (least.hasMatch())
        x.Least = QSize(least.captured(1).toInt(), least.captured(2).toInt());
    return x;
}

QString Text(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
QString Text(const QSize& s) { return QString("%1x%2").arg(s.width()).arg(s.height()); }

bool Near(const QSize& a, const QSize& b)
{
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// The whole X screen, every monitor, read from the X server by another
// program than Qt.
QImage RootImage()
{
    QProcess import;
    import.start("import", {"-window", "root", "png:-"});
    import.waitForFinished(20000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// What the window shows of itself on a monitor of that scale, read from
// the X server: every control inside the window's X rectangle, and each
// cell's centre in the colour of the vehicle on it (or the board's).
QStringList ShownWhole(const TFparken& w, const XWindow& x, qreal scale)
{
    QStringList bad;
    const auto onScreen = [&](const QWidget* c, QPoint p) {
        const QPointF device = (QPointF(c->mapTo(&w, p)) + QPointF(0.5, 0.5)) * scale;
        return x.Client.topLeft() + QPoint(int(device.x()), int(device.y()));
    };
    const QList<const QWidget*> controls{w.PB1, w.L5, w.L6, w.L7, w.P1,  w.L2, w.C1,  w.L3,
                                         w.LB1, w.d1, w.d2, w.d3, w.Me1, w.L1, w.LB2, w.menuBar()};
    for (const QWidget* c : controls) {
        if (!c->isVisible())
            continue;
        const QRect shown(onScreen(c, QPoint()), onScreen(c, QPoint(c->width() - 1, c->height() - 1)));
        if (!x.Client.contains(shown))
            bad << QString("%1 \"%2\" at %3 in the window at %4")
                       .arg(c->metaObject()->className(), c->accessibleName(), Text(shown), Text(x.Client));
    }
    const QImage root = RootImage();
    if (root.isNull())
        return bad << "no picture of the X screen from ImageMagick's import";
    const TCase& b = w.Game().Board();
    const Geometry& g = b.Geometry;
    std::array<std::array<int, 7>, 7> owner{};
    test::ForEachVehicleCell(b, [&owner](int c, int r, int k) { owner[std::size_t(c)][std::size_t(r)] = k; });
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            const QPoint p = onScreen(w.PB1, w.PB1->FromBoard(g.OffsetX + (c - 1) * g.Pitch + g.Inner / 2,
                                                              g.OffsetY + (r - 1) * g.Pitch + g.Inner / 2));
            const int k = owner[std::size_t(c)][std::size_t(r)];
            const QColor want = k ? ToQColor(b.Vehicle(k).Color) : Back;
            if (!root.rect().contains(p) || root.pixelColor(p) != want)
                bad << QString("cell %1,%2 at %3,%4 is %5, not %6")
                           .arg(c)
                           .arg(r)
                           .arg(p.x())
                           .arg(p.y())
                           .arg(root.pixelColor(p).name(), want.name());
        }
    return bad;
}

// Moves the window so that its client's top-left corner comes to `to` (the
// screen's pixels, roughly): by the window manager at a program's request,
// or by the player's drag of the title bar.
void MoveWindow(const QWidget& w, QPoint to, bool drag)
{
    if (!drag) {
        x::Run({"windowmove", QString::number(w.winId()), QString::number(to.x()), QString::number(to.y())});
        return;
    }
    const XWindow now = ReadXWindow(w);
    const QPoint grip(now.Client.center().x(), now.Client.top() - now.Frame.top() / 2);
    const QPoint end = grip + (to - now.Client.topLeft());
    const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
    x::Run(at(grip) << "mousedown"
                    << "1");
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        x::Run(at(grip + (end - grip) * i / steps));
        QTest::qWait(30);
    }
    x::Run({"mouseup", "1"});
}

// The compositor's own picture of its screen (weston-screenshooter); null
// where it made none.
QImage WestonScreen()
{
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shooter.start("weston-screenshooter", {});
    shooter.waitForFinished(10000);
    const QStringList shots = QDir(dir.path()).entryList({"*.png"});
    if (shots.size() != 1)
        return {};
    return QImage(dir.filePath(shots.front())).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A dark palette as a desktop's platform theme sets it at start-up.
        if (qEnvironmentVariableIsSet("STELLHOF_DARK_PALETTE")) {
            QPalette dark(QColor(0x32, 0x32, 0x32));
            dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
            dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
            dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
            dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
            QApplication::setPalette(dark);
        }
        PrepareApplication();
        // A desktop's panel, there for every test of the run.
        if (const int panel = qEnvironmentVariableIntValue("STELLHOF_PANEL"); panel > 0)
            Panel_ = std::make_unique<BottomPanel>(panel);
    }

    // On a dark desktop the window looks as on a light one, pixel for
    // pixel below the menu bar, and every text stands out from its ground.
    void looksAsOnALightDesktop()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X display");
        const QImage light = LightReference();
        QVERIFY2(!light.isNull(), "the reference run on a light desktop failed");
        ScreenGame game;
        TFparken& w = game.Window;
        const QImage shot = Shot();
        const QImage client = Region(shot, w.centralWidget());
        QCOMPARE(client.size(), light.size());
        int differing = 0;
        for (int y = 0; y < light.height(); ++y)
            for (int x = 0; x < light.width(); ++x)
                differing += client.pixel(x, y) != light.pixel(x, y) ? 1 : 0;
        QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ from the light desktop").arg(differing)));

        // Texts: the labels, the group box's face, the level list (an entry
        // and the chosen one), the enabled buttons, the instructions, the
        // counters line. The exit label keeps its red (4 : 1 on white).
        const QListWidgetItem* chosen = w.LB1->currentItem();
        const QListWidgetItem* other = w.LB1->item(w.LB1->currentRow() + 1);
        auto itemArea = [&](const QListWidgetItem* item) {
            return QRect(w.LB1->viewport()->mapToGlobal(w.LB1->visualItemRect(item).topLeft()),
                         w.LB1->visualItemRect(item).size());
        };
        const std::vector<std::pair<QString, QRect>> texts{
            {"L2", w.L2->geometry().translated(w.P1->mapToGlobal(QPoint()))},
            {"L3", w.L3->geometry().translated(w.P1->mapToGlobal(QPoint()))},
            {"L1", w.L1->geometry().translated(w.P1->mapToGlobal(QPoint()))},
            {"L5", w.L5->geometry().translated(w.centralWidget()->mapToGlobal(QPoint()))},
            {"C1", QRect(w.C1->mapToGlobal(QPoint(2, 2)), w.C1->size() - QSize(24, 4))},
            {"LB1 entry", itemArea(other)},
            {"LB1 chosen entry", itemArea(chosen)},
            {"d2", QRect(w.d2->mapToGlobal(QPoint(3, 3)), w.d2->size() - QSize(6, 6))},
            {"d3", QRect(w.d3->mapToGlobal(QPoint(3, 3)), w.d3->size() - QSize(6, 6))},
            {"Me1", QRect(w.Me1->mapToGlobal(QPoint(2, 2)), w.Me1->size() - QSize(4, 4))},
        };
        for (const auto& [name, area] : texts) {
            const double contrast = TextContrast(Region(shot, area));
            QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: contrast %2 : 1").arg(name).arg(contrast, 0, 'f', 2)));
        }
        // The disabled button looks disabled: paler than the enabled ones.
        QVERIFY(!w.d1->isEnabled());
        const QSize inside = w.d1->size() - QSize(6, 6);
        QVERIFY(TextContrast(Region(shot, QRect(w.d1->mapToGlobal(QPoint(3, 3)), inside))) <
                TextContrast(Region(shot, QRect(w.d2->mapToGlobal(QPoint(3, 3)), inside))));
    }

    // The window carries the project's icon, a class matching its desktop
    // entry, and the desktop file name that is its Wayland app id.
    void iconClassAndDesktopFile()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X display");
        ScreenGame game;
        const TFparken& w = game.Window;
        QCOMPARE(QGuiApplication::desktopFileName(), QString(AppId));
        QVERIFY(QFileInfo(STELLHOF_DESKTOP_ENTRY).fileName() == QString(AppId) + ".desktop");

        const QString wmClass = Xprop(w, {"WM_CLASS"});
        const QString startupClass = DesktopEntryValue("StartupWMClass");
        QVERIFY(!startupClass.isEmpty());
        QVERIFY2(wmClass.trimmed().endsWith(QString(", \"%1\"").arg(startupClass)),
                 qPrintable(wmClass + " against StartupWMClass=" + startupClass));

        // _NET_WM_ICON: width, height and the pixels of each size in turn.
        const QString icon = Xprop(w, {"-len", "4000000", "-f", "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"});
        const QStringList numbers = icon.section('=', 1).split(',', Qt::SkipEmptyParts);
        QVERIFY2(numbers.size() > 2, qPrintable("no icon: " + icon.left(200)));
        std::vector<int> sides;
        for (qsizetype i = 0; i + 1 < numbers.size();) {
            const int width = numbers[i].trimmed().toInt();
            const int height = numbers[i + 1].trimmed().toInt();
            QCOMPARE(width, height);
            sides.push_back(width);
            if (width == 64) {
                // The picture itself, as the window manager reads it (ARGB):
                // the red car's middle and the grey of the garage.
                const auto pixel = [&](int x, int y) { return numbers[i + 2 + y * width + x].trimmed().toUInt(); };
                const uint car = pixel(40, 33);
                const uint garage = pixel(30, 10);
                QVERIFY2(car == 0xffff0000u && garage == 0xfff0f0f0u,
                         qPrintable(QString("car %1, garage %2").arg(car, 8, 16).arg(garage, 8, 16)));
            }
            i += 2 + qsizetype(width) * height;
        }
        for (int side : {16, 32, 48, 64, 128})
            QVERIFY2(std::find(sides.begin(), sides.end(), side) != sides.end(),
                     qPrintable(QString("no %1-pixel icon").arg(side)));
    }

    // Qt's own texts are German: the context menu of the instructions.
    void qtTextsAreGerman()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        x::Click(w.Me1->mapToGlobal(QPoint(40, 20)), 3);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList entries;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                entries << a->text().remove('&').section('\t', 0, 0);
        QVERIFY2(entries.contains("Kopieren") && entries.contains("Alles auswählen"), qPrintable(entries.join(" | ")));
        x::Key("Escape");
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(w.isVisible());
    }

    // Every stop of Tab shows on the screen that it has the focus.
    void focusIsMarked()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.C1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        // The controls with a pixel round them, where the mark is drawn.
        auto around = [](const QWidget* c) { return QRect(c->mapToGlobal(QPoint(-1, -1)), c->size() + QSize(2, 2)); };
        const std::vector<QWidget*> order{w.C1, w.LB1, w.PB1, w.LB2, w.Me1, w.d2, w.d3};
        const QStringList names{"C1", "LB1", "PB1", "LB2", "Me1", "d2", "d3"};
        std::vector<QImage> focused;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0)
                x::Key("Tab");
            QTRY_COMPARE(QApplication::focusWidget(), order[i]);
            focused.push_back(Region(Shot(), around(order[i])));
        }
        x::Key("Tab"); // back to C1
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        const QImage shot = Shot();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const QImage unfocused = Region(shot, around(order[i]));
            if (order[i] == w.C1)
                continue; // compared below, against the shot with d3 focused
            const int seen = ClearChanges(focused[i], unfocused);
            QVERIFY2(seen >= 40, qPrintable(QString("%1 shows no clear focus: %2 pixels change at 3 : 1 or more")
                                                .arg(names[int(i)])
                                                .arg(seen)));
        }
        x::Key("shift+Tab");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d3));
        QVERIFY2(ClearChanges(focused[0], Region(Shot(), around(w.C1))) >= 40, "C1 shows no clear focus");
    }

    // Return and the keypad's Enter press the focused button, as Space does.
    void returnPressesTheFocusedButton()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.SetPauseFunction([](int) {});
        MessageWatcher watcher;
        const std::vector<LevelPlace> places = LevelPlaces(w);
        for (const QString& key : {QString("Return"), QString("KP_Enter")}) {
            // Undo: truck C moved one cell left comes back.
            x::Press(game.CellOnScreen(4, 6));
            x::MoveTo(game.CellOnScreen(3, 6));
            x::Release();
            QTRY_COMPARE(w.Game().Moves().size(), std::size_t{1});
            w.d1->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d1));
            x::Key(key);
            QTRY_VERIFY2(w.Game().Moves().empty(), qPrintable(key + " on d1"));

            QSignalSpy hints(w.d2, &QPushButton::clicked);
            w.d2->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d2));
            x::Key(key);
            QTRY_COMPARE(hints.count(), 1);
            QTRY_VERIFY(w.d2->isEnabled());

            const std::size_t messages = watcher.Texts.size();
            w.d3->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.d3));
            x::Key(key);
            QTRY_VERIFY2_WITH_TIMEOUT(watcher.Texts.size() == messages + 1, qPrintable(watcher.Shown()), 15000);
            QVERIFY(w.Game().Board().Solved);
            QTRY_VERIFY(w.d3->isEnabled());
            QVERIFY(game.Activate());
            game.ChooseLevel(places[0]); // the same level afresh
            QTRY_VERIFY(!w.Game().Board().Solved);
        }
    }

    // A pause (here the hint's) paints what another window uncovered, but
    // takes no input and runs no timer.
    void pausesRepaintButTakeNoInput()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setGeometry(QRect(w.P1->mapToGlobal(QPoint()), w.P1->size()));
        QPalette magenta;
        magenta.setColor(QPalette::Window, Qt::magenta);
        cover.setPalette(magenta);
        cover.setAutoFillBackground(true);

        QStringList seen;
        bool timerRan = false;
        const int caseBefore = w.CaseNo;
        w.SetPauseFunction([&](int ms) {
            if (ms != 500) {
                TFparken::RepaintingPause(ms);
                return;
            }
            cover.show();
            TFparken::RepaintingPause(200);
            const QImage covered = Region(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), w.P1);
            if (covered.pixelColor(covered.rect().center()) != QColor(Qt::magenta))
                seen << "the cover never showed";
            // A timer and input that come during the pause wait for its end.
            QTimer::singleShot(1, [&] { timerRan = true; });
            cover.hide();
            TFparken::RepaintingPause(100);
            x::Run(x::MoveArgs(w.LB1->viewport()->mapToGlobal(w.LB1->visualItemRect(w.LB1->item(3)).center()))
                   << "click"
                   << "1");
            TFparken::RepaintingPause(ms);
            // Read straight off the screen: nothing here paints by itself.
            const QImage panel = Region(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), w.P1);
            int foreign = 0;
            for (int y = 0; y < panel.height(); ++y)
                for (int x = 0; x < panel.width(); ++x)
                    foreign += panel.pixelColor(x, y) == QColor(Qt::magenta) ? 1 : 0;
            if (foreign > 0)
                seen << QString("%1 pixels of the window above stay on the panel").arg(foreign);
            if (timerRan)
                seen << "a timer ran during the pause";
            if (w.CaseNo != caseBefore)
                seen << "a click was taken during the pause";
        });
        x::Click(w.d2);
        QTRY_VERIFY_WITH_TIMEOUT(w.d2->isEnabled(), 10000);
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join("; ")));
        QTRY_VERIFY(timerRan); // after the pause, the timer and the click
        QTRY_COMPARE(w.CaseNo, 4);
    }

    // Where the pointer cannot be moved by the program (Wayland), a drag
    // still follows the pointer cell by cell from where it was pressed.
    void dragWithoutPointerWarp()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        int warps = 0;
        w.SetPointerWarp([&](QPoint) {
            ++warps;
            return false;
        });
        const Geometry& g = w.Game().Board().Geometry;
        // Truck C of "Anfänger-1": row 6, columns 3 to 5, pressed near its
        // right end, far from its centre.
        const QPoint grip = game.CellOnScreen(5, 6) + QPoint(g.Inner / 4, 0);
        x::Press(grip);
        for (int cells = 1; cells <= 2; ++cells) {
            x::MoveTo(grip - QPoint(cells * g.Pitch, 0));
            QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, 3 - cells);
        }
        x::MoveTo(grip - QPoint(g.Pitch, 0));
        QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, 2);
        x::Release();
        QCOMPARE(warps, 1);
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1"}));
        const QStringList bad = BoardMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after the drag", bad)));
    }

    // Alt gives the menu bar the keyboard, and "Ende" shows it; Esc gives
    // the keyboard back to C1, and Alt then Return ends the game.
    void altShowsWhereTheKeyboardIs()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.C1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        QMenuBar* bar = w.menuBar();
        const QRect aufgabe = bar->actionGeometry(w.PuzzleMenu->menuAction()).translated(bar->mapToGlobal(QPoint()));
        const QRect ende = bar->actionGeometry(w.M3).translated(bar->mapToGlobal(QPoint()));
        const QColor focus(0x00, 0x67, 0xc0);
        auto marked = [&](const QImage& item) {
            int n = 0;
            for (int y = 0; y < item.height(); ++y)
                for (int x = 0; x < item.width(); ++x)
                    n += item.pixelColor(x, y) == focus ? 1 : 0;
            return n > item.width() * item.height() / 2;
        };
        QVERIFY2(!marked(Region(Shot(), aufgabe)), "Aufgabe is marked before Alt");
        x::Key("alt");
        QTRY_VERIFY2(marked(Region(Shot(), aufgabe)), "Alt leaves the first entry, Aufgabe, unmarked");
        x::Key("Escape");
        QVERIFY2(w.isVisible(), "the Esc that left the menu bar ended the game");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        QTRY_VERIFY2(!marked(Region(Shot(), aufgabe)), "Aufgabe stays marked after Esc");
        x::Key("alt");
        QTRY_VERIFY(marked(Region(Shot(), aufgabe)));
        x::Key("Right");
        QTRY_VERIFY2(marked(Region(Shot(), ende)), "Right from Aufgabe leaves Ende unmarked");
        x::Key("Return");
        QTRY_VERIFY2(!w.isVisible(), "Return on the marked Ende did not end the game");
    }

    // With another sans-serif font than the one the window was laid out
    // with (run with a fontconfig that offers only that), the memo still
    // shows all of its text: its last line stands inside it, on the screen.
    void memoShowsAllItsText()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        QTextCursor end(w.Me1->document());
        end.movePosition(QTextCursor::End);
        const QRect last = w.Me1->cursorRect(end);
        QVERIFY2(last.bottom() < w.Me1->viewport()->height(),
                 qPrintable(QString("the last line ends at %1, below the memo's %2 pixels (font %3)")
                                .arg(last.bottom())
                                .arg(w.Me1->viewport()->height())
                                .arg(QFontInfo(w.Me1->font()).family())));
        const QImage line = Region(Shot(), QRect(w.Me1->viewport()->mapToGlobal(QPoint(0, last.top())),
                                                 QSize(w.Me1->viewport()->width(), last.height())));
        int ink = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x)
                ink += qGray(line.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(ink > 20, qPrintable(QString("the last line shows %1 dark pixels").arg(ink)));
    }

    // A level solved with real keys only: Tab to the board, arrows to the
    // vehicle, Space to take it, arrows to drive it, Return to put it down;
    // the screen is read after every key that moves a vehicle. With
    // STELLHOF_KEYBOARD_GROUPS=all, the first level of every group, chosen
    // with the keys too.
    void keyboardSolvesLevels()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.SetPauseFunction([](int) {});
        MessageWatcher watcher;
        const bool allGroups = qEnvironmentVariable("STELLHOF_KEYBOARD_GROUPS") == "all";
        w.C1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        for (int group = 0; group < (allGroups ? w.C1->count() : 1); ++group) {
            if (w.C1->currentIndex() < group) {
                x::Key("Down"); // one group on: each key is taken before the next
                QTRY_COMPARE(w.C1->currentIndex(), group);
            }
            x::Key("Tab");
            x::Key("Tab");
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.PB1));
            const std::int32_t level = w.CaseNo;
            const SolveReport report = SolveCase(w.Shelf()[std::size_t(level) - 1]);
            QVERIFY(report.Found);
            const std::size_t messages = watcher.Texts.size();
            for (const std::string& move : report.Moves) {
                const std::int32_t k = Move::Parse(move).Vehicle();
                // Each key is waited for: the next one depends on where it left the game.
                for (const std::uint8_t dir : test::KeysTo(w.Game().Board(), w.Game().KeyVehicle(), k)) {
                    const std::int32_t next = NearestVehicle(w.Game().Board(), w.Game().KeyVehicle(), dir);
                    x::Key(KeyName(dir));
                    QTRY_COMPARE(w.Game().KeyVehicle(), next);
                }
                QCOMPARE(w.Game().KeyVehicle(), k);
                QTRY_VERIFY2(KeyboardMarkMissing(w, Shot()).isEmpty(),
                             qPrintable(QString("vehicle %1 of case %2: no mark %3")
                                            .arg(k)
                                            .arg(w.CaseNo)
                                            .arg(KeyboardMarkMissing(w, Shot()))));
                x::Key("space");
                QTRY_VERIFY(w.Game().KeyHolds());
                const std::uint8_t dir = Move::Parse(move).Dir();
                const Tvehicle& v = w.Game().Board().Vehicle(k);
                for (int i = 0; i < Move::Parse(move).Cells(); ++i) {
                    const int at = 10 * v.Col + v.Row;
                    x::Key(KeyName(dir));
                    QTRY_VERIFY(w.Game().Board().Solved || 10 * v.Col + v.Row != at);
                    if (w.Game().Board().Solved)
                        break;
                    const QStringList bad = CellMismatches(w, Shot());
                    QVERIFY2(bad.isEmpty(), qPrintable(Why(QString::fromStdString(move), bad)));
                }
                if (!w.Game().Board().Solved) {
                    x::Key("Return");
                    QTRY_VERIFY(!w.Game().KeyHolds());
                }
            }
            QTRY_VERIFY2(watcher.Texts.size() == messages + 1, qPrintable(watcher.Shown()));
            QCOMPARE(watcher.Texts.back(), QString("Die Aufgabe wurde gelöst!"));
            QVERIFY(w.Game().Board().Solved);
            QCOMPARE(w.CaseNo, level);
            // Without a window manager the window is not active again after
            // the message box until it is clicked.
            QVERIFY(game.Activate());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.PB1));
            x::Key("shift+Tab");
            x::Key("shift+Tab");
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.C1));
        }
    }

    // At every scale a step leaves on the screen exactly what a full repaint
    // of the same position shows: a drag of every vehicle each way, then a
    // found solution played to its end.
    void stepsLeaveWhatAFullRepaintShows()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.SetPauseFunction([](int) {});
        MessageWatcher watcher;
        QStringList bad;
        auto compare = [&](const QString& after) {
            const QImage stepped = Region(Shot(), w.PB1);
            w.PB1->invalidate();
            const QImage repainted = Region(Shot(), w.PB1);
            if (stepped != repainted)
                bad << QString("%1: %2 pixels differ from a full repaint")
                           .arg(after)
                           .arg(DifferingPixels(stepped, repainted));
        };
        const int pitch = w.Game().Board().Geometry.Pitch;
        int moved = 0;
        for (int k = 1; k <= w.Game().Board().VehicleCount; ++k) {
            for (const int sign : {-1, 1}) {
                const Tvehicle& v = w.Game().Board().Vehicle(k);
                if (!v.OnBoard || w.Game().Board().Solved)
                    continue;
                const QPoint along = IsHorizontal(v.Dir) ? QPoint(sign * pitch, 0) : QPoint(0, sign * pitch);
                const auto at = [&](QPoint offset) {
                    return BoardOnScreen(w, CentreX(v.Bounds) + offset.x(), CentreY(v.Bounds) + offset.y());
                };
                const int before = v.Col + 10 * v.Row;
                x::Press(at({}));
                x::MoveTo(at(along / 2));
                x::MoveTo(at(along));
                x::Release();
                moved += v.Col + 10 * v.Row != before ? 1 : 0;
                compare(QString("vehicle %1 dragged %2").arg(k).arg(sign < 0 ? "back" : "on"));
            }
        }
        QVERIFY2(moved >= 4, "the drags moved too few vehicles to tell");

        // The playback, held after each tick until the screen is read.
        bool ticked = false;
        connect(w.Timer1, &QTimer::timeout, &w, [&] {
            w.Timer1->stop();
            ticked = true;
        });
        x::Click(w.d3);
        for (int tick = 1; !w.Game().Board().Solved; ++tick) {
            QVERIFY2(QTest::qWaitFor([&] { return ticked; }, 30000), "the playback never ticked");
            ticked = false;
            compare(QString("tick %1").arg(tick));
            if ((w.Game().Mode() == PlayMode::PlayingBack))
                w.Timer1->start();
        }
        QVERIFY2(bad.isEmpty(), qPrintable(Why(QString("scale %1").arg(Ratio()), bad)));
    }

    // Every vehicle whole at the zoom this screen gives.
    void vehiclesAreWhole()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        // Under a window manager the window takes its zoom once it has its frame.
        if (Panel_)
            QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().top() < w.geometry().top(), 5000);
        x::Settle(200);
        qInfo("%.4f screen pixels per board pixel", Ratio() * w.Zoom());
        const QStringList bad = VehiclesCut(w);
        QVERIFY2(bad.isEmpty(), qPrintable(Why(QString("zoom %1").arg(w.Zoom()), bad)));
    }

    // The window resized by the player to zooms below 1, at 1 and above,
    // on one screen: every vehicle whole at each, and steps (the green truck
    // of "Anfänger-1" dragged two cells left and one back) leave what a full
    // repaint shows.
    void wholeAtEveryZoom()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        w.SetPauseFunction([](int) {});
        QStringList bad;
        for (const qreal zoom : {0.64, 0.78, 1.0, 1.31, 1.5, 1.81, 3.0}) {
            const QSize client = ZoomSize(TFparken::ClientDesign, zoom);
            w.move(0, 0); // on the screen at zoom 3 too
            for (int i = 0; i < 3; ++i) {
                w.resize(client.width(), client.height() + w.height() - w.Canvas->height());
                QTest::qWait(30);
            }
            QTRY_VERIFY2(std::abs(w.Zoom() - zoom) < 0.01,
                         qPrintable(QString("zoom %1, not %2").arg(w.Zoom()).arg(zoom)));
            w.LoadCase(1);
            x::Settle(200);
            bad << VehiclesCut(w);
            const Tvehicle& truck = w.Game().Board().Vehicle(3);
            const int pitch = w.Game().Board().Geometry.Pitch;
            const QPoint centre(CentreX(truck.Bounds), CentreY(truck.Bounds));
            x::Press(BoardOnScreen(w, centre.x(), centre.y()));
            for (const int halves : {1, 2, 3, 4, 3, 2}) { // in half cells, as a hand moves
                x::MoveTo(BoardOnScreen(w, centre.x() - halves * pitch / 2, centre.y()));
                if (halves % 2 == 0)
                    QTRY_VERIFY2(truck.Col == 3 - halves / 2, qPrintable(QString("zoom %1: the drag").arg(zoom)));
            }
            x::Release();
            x::Settle(100);
            const QImage stepped = Region(Shot(), w.PB1);
            w.PB1->invalidate();
            const int differ = DifferingPixels(stepped, Region(Shot(), w.PB1));
            if (differ != 0)
                bad << QString("zoom %1: %2 pixels differ from a full repaint after the steps").arg(zoom).arg(differ);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(Why("zooms", bad)));
    }

    // On a scaled screen the board is drawn at the screen's resolution: cell
    // centres, outlines of one width, curves finer than an enlarged picture,
    // the frame and the label where the layout puts them; a drag lands on
    // the right cells.
    void boardAtScreenResolution()
    {
        const qreal ratio = Ratio();
        QVERIFY2(ratio > 1.0, "run with QT_SCALE_FACTOR above 1");
        ScreenGame game;
        TFparken& w = game.Window;
        const Geometry& g = w.Game().Board().Geometry;
        const QPoint o = w.PB1->mapToGlobal(QPoint());
        const int line = std::max(1, qRound(ratio));
        QImage shot = Shot();
        QStringList bad = CellMismatches(w, shot);
        QVERIFY2(bad.isEmpty(), qPrintable(Why("cells", bad)));

        for (int k = 1; k <= w.Game().Board().VehicleCount; ++k) {
            const Tvehicle& v = w.Game().Board().Vehicle(k);
            if (!v.OnBoard || v.BrushStyle != 0 || v.Shape != 2)
                continue;
            const QRect b(o + QPoint(v.Bounds.Left, v.Bounds.Top), QSize(v.Width, v.Height));
            // Across the middle of the picture: its two outlines, one width.
            const QPoint left = ToDevice(QPoint(b.left() - 2, b.center().y()));
            const QPoint top = ToDevice(QPoint(b.center().x(), b.top() - 2));
            const std::vector<int> across = BlackRuns(shot, left, {1, 0}, int((v.Width + 4) * ratio));
            const std::vector<int> down = BlackRuns(shot, top, {0, 1}, int((v.Height + 4) * ratio));
            QVERIFY2(across == std::vector<int>({line, line}) && down == std::vector<int>({line, line}),
                     qPrintable(QString("vehicle %1: outlines across %2, down %3, not %4 pixels")
                                    .arg(k)
                                    .arg(RunsText(across), RunsText(down))
                                    .arg(line)));

            // Not a picture drawn at one pixel per board pixel and enlarged.
            QImage small(v.Width, v.Height, QImage::Format_RGB32);
            {
                QPainter painter(&small);
                w.makeimage(v, painter, {0, 0, v.Width, v.Height});
            }
            const QImage seen = Region(shot, b);
            const QImage enlarged = small.scaled(seen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QVERIFY2(seen != enlarged, qPrintable(QString("vehicle %1 is an enlarged picture").arg(k)));
        }

        // The frame: on each side two lines of one width, each starting on
        // the first screen pixel of the board pixel the layout puts it on
        // (a quarter along each side, clear of the label).
        const int a = 2 * g.Gap + 2;
        const QPoint outer = o + QPoint(1 - a, 1 - a); // top left of the outer frame
        const int far = w.PB1->width() + 2 * a;        // the outer frame's opposite side
        auto first = FirstDevice;
        struct Side {
            bool Vertical; // a vertical line, crossed by a horizontal scan
            int Across;    // the scan's position along the line
            int Outer;     // the outer line's position across it
            int Inner;
        };
        const std::vector<Side> sides{
            {false, outer.x() + far / 4, outer.y(), outer.y() + 4},
            {true, outer.y() + far / 4, outer.x(), outer.x() + 4},
            {false, outer.x() + far / 4, outer.y() + far, outer.y() + far - 4},
            {true, outer.y() + far / 4, outer.x() + far, outer.x() + far - 4},
        };
        for (const Side& s : sides) {
            const int from = first(std::min(s.Outer, s.Inner) - 3);
            const int along = first(s.Across);
            std::vector<int> starts;
            std::vector<int> lengths;
            for (int p = from; p < first(std::max(s.Outer, s.Inner) + 4); ++p) {
                const QPoint at = s.Vertical ? QPoint(p, along) : QPoint(along, p);
                const QPoint before = s.Vertical ? QPoint(p - 1, along) : QPoint(along, p - 1);
                if (shot.pixelColor(at) != QColor(Qt::black))
                    continue;
                if (shot.pixelColor(before) == QColor(Qt::black))
                    ++lengths.back();
                else {
                    starts.push_back(p);
                    lengths.push_back(1);
                }
            }
            const std::vector<int> wantStarts{first(std::min(s.Outer, s.Inner)), first(std::max(s.Outer, s.Inner))};
            QVERIFY2(starts == wantStarts && lengths == std::vector<int>({line, line}),
                     qPrintable(QString("frame line at %1 and %2: starts %3 (not %4,%5), widths %6")
                                    .arg(s.Outer)
                                    .arg(s.Inner)
                                    .arg(RunsText(starts))
                                    .arg(wantStarts[0])
                                    .arg(wantStarts[1])
                                    .arg(RunsText(lengths))));
        }

        // The exit label: white with red letters beside the goal.
        const QImage label = Region(shot, ExpectedExitLabel(w));
        int red = 0;
        int white = 0;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x) {
                const QColor c = label.pixelColor(x, y);
                red += c == QColor(Qt::red) ? 1 : 0;
                white += c == QColor(Qt::white) ? 1 : 0;
            }
        QVERIFY2(red >= 30 && white > label.width() * label.height() / 2,
                 qPrintable(QString("exit label: %1 red, %2 white pixels").arg(red).arg(white)));

        // A drag with the real pointer, in the screen's pixels.
        x::Press(game.CellOnScreen(4, 6));
        x::MoveTo(game.CellOnScreen(3, 6));
        QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, 2);
        x::MoveTo(game.CellOnScreen(2, 6));
        QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, 1);
        x::Release();
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1", "CL1"}));
        bad = CellMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after the drag", bad)));
    }

    // On a desktop with a window manager and a panel (STELLHOF_PANEL, its
    // height in the screen's pixels, made at the start) the window with its frame starts in
    // the work area: at zoom 1 where that fits, else at a zoom that nearly
    // fills it. Every control and the framed board lie in the work area and
    // show all of their text; a drag and a keyboard step land on their
    // cells, each leaving what a full repaint shows. Maximised, the window
    // fills the work area in one direction at least; restored, it is as it
    // was; a panel grown under it, it shrinks into the smaller work area;
    // and "Ende" is reached.
    void fitsTheWorkArea()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X display");
        QVERIFY2(Panel_, "run with STELLHOF_PANEL, a panel's height");
        ScreenGame game;
        TFparken& w = game.Window;
        w.SetPauseFunction([](int) {});
        // The frame is known once the window manager has put its own round.
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().top() < w.geometry().top(), 5000);
        const QRect area = w.screen()->availableGeometry();
        // A work area smaller than the smallest window: its top-left corner,
        // with the title bar and the menu, on the screen.
        if (!area.contains(QRect(area.topLeft(), w.minimumSize() + w.frameGeometry().size() - w.size()))) {
            QTRY_VERIFY2(area.contains(w.frameGeometry().topLeft()),
                         qPrintable(Where("the window's frame", w.frameGeometry(), area)));
            return;
        }
        QTRY_VERIFY2(area.contains(w.frameGeometry()),
                     qPrintable(Where("the window's frame", w.frameGeometry(), area)));
        // The same pixels at this size when it is reached again.
        x::Settle(200);
        const QImage first = Client(w);
        const QSize size = w.size();
        const QSize away = (size - QSize(40, 30)).expandedTo(w.minimumSize());
        w.resize(away);
        QTRY_COMPARE(w.size(), away);
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        x::Settle(200);
        QVERIFY2(Client(w) == first,
                 qPrintable(
                     QString("%1 pixels differ after a resize away and back").arg(DifferingPixels(Client(w), first))));
        const QSize frame = w.frameGeometry().size();
        const bool filled =
            frame.height() > area.height() - 676 * 3 / 100 || frame.width() > area.width() - 921 * 3 / 100;
        QVERIFY2(w.Zoom() == 1.0 || filled,
                 qPrintable(QString("zoom %1 leaves the window %2x%3 in a work area of %4x%5")
                                .arg(w.Zoom())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(w.Zoom() >= SmallestZoom);
        qInfo("zoom %.4f in a work area of %dx%d", w.Zoom(), area.width(), area.height());
        QVERIFY2(Seen(w, area).isEmpty(), qPrintable(Seen(w, area).join("; ")));

        // A drag of truck C of "Anfänger-1" one cell left, then a keyboard
        // step of it back.
        const auto stepped = [&] {
            const QImage shown = Region(Shot(), w.PB1);
            w.PB1->invalidate();
            return DifferingPixels(shown, Region(Shot(), w.PB1));
        };
        const Tvehicle& truck = w.Game().Board().Vehicle(3);
        const int pitch = w.Game().Board().Geometry.Pitch;
        const QPoint centre(CentreX(truck.Bounds), CentreY(truck.Bounds)); // where the pointer is put back
        x::Press(BoardOnScreen(w, centre.x(), centre.y()));
        x::MoveTo(BoardOnScreen(w, centre.x() - pitch / 2, centre.y()));
        x::MoveTo(BoardOnScreen(w, centre.x() - pitch, centre.y()));
        QTRY_COMPARE(truck.Col, 2);
        x::Release();
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1"}));
        QCOMPARE(stepped(), 0);
        QStringList bad = CellMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after the drag", bad)));
        w.LB1->setFocus();
        x::Key("Tab");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.PB1));
        for (const std::uint8_t dir : test::KeysTo(w.Game().Board(), w.Game().KeyVehicle(), 3))
            x::Key(KeyName(dir));
        QTRY_COMPARE(w.Game().KeyVehicle(), 3);
        x::Key("space");
        QTRY_VERIFY(w.Game().KeyHolds());
        x::Key("Right");
        QTRY_COMPARE(w.Game().Board().Vehicle(3).Col, 3);
        QTRY_VERIFY2(KeyboardMarkMissing(w, Shot()).isEmpty(), qPrintable(KeyboardMarkMissing(w, Shot())));
        QCOMPARE(stepped(), 0);
        bad = CellMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("after the key", bad)));
        x::Key("Return");

        // Maximised and restored.
        const qreal zoom = w.Zoom();
        const QRect normal = w.geometry();
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QTRY_VERIFY(w.frameGeometry().height() > area.height() - 4 || w.frameGeometry().width() > area.width() - 4);
        QTRY_VERIFY(w.Zoom() > zoom);
        const QSize used = ZoomSize(TFparken::ClientDesign, w.Zoom());
        QVERIFY2(used.height() >= w.Canvas->height() - 1 || used.width() >= w.Canvas->width() - 1,
                 qPrintable(QString("zoom %1 in %2x%3").arg(w.Zoom()).arg(w.Canvas->width()).arg(w.Canvas->height())));
        QTest::qWait(200);
        QVERIFY2(Seen(w, area).isEmpty(), qPrintable(Seen(w, area).join("; ")));
        bad = CellMismatches(w, Shot());
        QVERIFY2(bad.isEmpty(), qPrintable(Why("maximised", bad)));
        w.showNormal();
        QTRY_VERIFY(!w.isMaximized());
        QTRY_COMPARE(w.geometry().size(), normal.size());
        QTRY_COMPARE(w.Zoom(), zoom);

        // The panel grows: the window shrinks into the smaller work area.
        // (The window manager keeps at most half the screen for a panel:
        // on a screen over twice the window's height there is none to grow.)
        const int before = w.frameGeometry().height();
        const int border = before - w.height();
        const int wanted = std::max(w.minimumSizeHint().height() + border + 8, before * 4 / 5);
        const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
        if (wanted > screenHeight / 2) {
            Panel_->SetHeight(qRound((screenHeight - wanted) * Ratio()));
            const QRect smaller = w.screen()->availableGeometry();
            QVERIFY(smaller.height() < before);
            QTRY_VERIFY2(smaller.contains(w.frameGeometry()),
                         qPrintable(Where("the window's frame", w.frameGeometry(), smaller)));
            QVERIFY(w.Zoom() < zoom);
            QVERIFY2(Seen(w, smaller).isEmpty(), qPrintable(Seen(w, smaller).join("; ")));
        }

        const QRect ende = w.menuBar()->actionGeometry(w.M3);
        x::Click(w.menuBar()->mapToGlobal(ende.center()));
        QTRY_VERIFY(!w.isVisible());
    }

    // Two monitors side by side, LEFT (800 × 600 at scale 1) and RIGHT
    // (1920 × 1080 at the scale the run sets): moved from one to the other
    // by the window manager, the window fits each monitor's work area, and
    // one shrunk to fit grows back on a monitor with room, to zoom 1 or
    // nearly filling it; back on LEFT it is as it was there. One the player
    // resized does not grow.
    void followsItsMonitor()
    {
        QScreen* left = nullptr;
        QScreen* right = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            (s->name() == "LEFT" ? left : right) = s;
        QVERIFY2(left && right && QGuiApplication::screens().size() == 2, "run with the monitors LEFT and RIGHT");
        ScreenGame game;
        TFparken& w = game.Window;
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().top() < w.geometry().top(), 5000);
        QTRY_VERIFY(left->availableGeometry().contains(w.frameGeometry()));
        const qreal onLeft = w.Zoom();
        QVERIFY2(onLeft < 1.0, qPrintable(QString::number(onLeft)));
        const auto moveTo = [&](QPoint device, QScreen* monitor) {
            x::Run(
                {"windowmove", QString::number(w.winId()), QString::number(device.x()), QString::number(device.y())});
            QTRY_VERIFY_WITH_TIMEOUT(w.screen() == monitor, 5000);
            const QRect area = monitor->availableGeometry();
            QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w.frameGeometry()),
                                      qPrintable(Where("the window's frame", w.frameGeometry(), area)), 5000);
            x::Settle(300);
            QVERIFY2(area.contains(w.frameGeometry()),
                     qPrintable(Where("the window's frame", w.frameGeometry(), area)));
        };
        moveTo({1000, 100}, right);
        const QSize frame = w.frameGeometry().size();
        const QSize area = right->availableGeometry().size();
        const bool filled =
            frame.height() > area.height() - 676 * 3 / 100 || frame.width() > area.width() - 921 * 3 / 100;
        QVERIFY2(w.Zoom() == 1.0 || filled, qPrintable(QString("zoom %1 leaves the window %2x%3 in %4x%5 on RIGHT")
                                                           .arg(w.Zoom())
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(area.width())
                                                           .arg(area.height())));
        const qreal grown = w.Zoom();
        moveTo({20, 20}, left);
        QVERIFY2(std::abs(w.Zoom() - onLeft) < 0.01, qPrintable(QString("zoom %1, was %2").arg(w.Zoom()).arg(onLeft)));

        // A size the player chose stays: made smaller on LEFT through the
        // window manager, the window does not grow on RIGHT beyond it, and
        // has it where RIGHT has room for it.
        x::Run({"windowsize", QString::number(w.winId()), "700", "540"});
        QTRY_VERIFY_WITH_TIMEOUT(w.Zoom() < onLeft - 0.02, 5000);
        const QSize chosen = w.size();
        moveTo({1000, 100}, right);
        const QSize room = right->availableGeometry().size() - (w.frameGeometry().size() - w.size());
        const QSize kept = chosen.boundedTo(room);
        QVERIFY2(w.width() <= kept.width() && w.height() <= kept.height() && (w.size() == kept || w.Zoom() < grown),
                 qPrintable(QString("%1x%2 at zoom %3 on RIGHT, chosen %4x%5 on LEFT, grown back to zoom %6")
                                .arg(w.width())
                                .arg(w.height())
                                .arg(w.Zoom())
                                .arg(chosen.width())
                                .arg(chosen.height())
                                .arg(grown)));
    }

    // Two monitors of different scale (LEFT at 1, RIGHT at 1.5, as the run
    // sets them) and the window moved between them both ways, by the window
    // manager or by a drag of its title bar, read from the X server: on
    // each monitor at once its smallest size in that monitor's pixels (the
    // size hints), a frame inside the monitor and everything shown whole;
    // a size the player chose, in the window's own pixels, kept where it
    // fits and back when the window returns to a monitor with room for it.
    void keepsItsSizeOnEveryMonitor_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::newRow("windowmove") << false;
        QTest::newRow("title bar") << true;
    }
    void keepsItsSizeOnEveryMonitor()
    {
        QFETCH(bool, drag);
        const std::vector<Monitor> monitors = Monitors();
        QVERIFY2(monitors.size() == 2 && monitors[0].Scale == 1.0 && monitors[1].Scale > 1.0,
                 "run with two monitors, the first at scale 1");
        const Monitor& left = monitors[0];
        const Monitor& right = monitors[1];
        ScreenGame game;
        TFparken& w = game.Window;
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().top() < w.geometry().top(), 5000);
        const QSize least = w.minimumSize();
        // What is wrong with the window on a monitor; `size`, where valid,
        // the window's own pixels it should have there.
        const auto wrong = [&](const Monitor& m, QSize size) {
            const XWindow now = ReadXWindow(w);
            QStringList bad;
            if (!m.Area.contains(now.Framed()))
                bad << QString("the frame at %1 leaves %2 at %3").arg(Text(now.Framed()), m.Name, Text(m.Area));
            const QSize hint = (QSizeF(least) * m.Scale).toSize();
            if (!Near(now.Least, hint))
                bad << QString("the size hints ask for %1, not %2").arg(Text(now.Least), Text(hint));
            if (now.Client.width() < hint.width() - 1 || now.Client.height() < hint.height() - 1)
                bad << QString("the window is %1, below %2").arg(Text(now.Client.size()), Text(hint));
            if (size.isValid() && !Near(now.Client.size(), (QSizeF(size) * m.Scale).toSize()))
                bad << QString("the window is %1, not %2 at %3")
                           .arg(Text(now.Client.size()), Text((QSizeF(size) * m.Scale).toSize()))
                           .arg(m.Scale);
            return bad.join("; ");
        };
        // Moved to m, the window settles there and stays.
        const auto arrives = [&](const Monitor& m, QPoint to, QSize size) {
            MoveWindow(w, to, drag);
            QTRY_VERIFY2_WITH_TIMEOUT(wrong(m, size).isEmpty(), qPrintable(m.Name + ": " + wrong(m, size)), 8000);
            x::Settle(500);
            QVERIFY2(wrong(m, size).isEmpty(), qPrintable(m.Name + " later: " + wrong(m, size)));
            const QStringList bad = ShownWhole(w, ReadXWindow(w), m.Scale);
            QVERIFY2(bad.isEmpty(), qPrintable(Why(m.Name, bad)));
        };
        // The player's size on a monitor, through the window manager: the
        // one asked for, within the pixel the window manager may round it
        // by (Qt 6.8 asks it for steps of 2 pixels at scale 1.5); the size
        // the window got, `got`, is the one it keeps from then on.
        const auto choose = [&](QSize size, qreal scale, QSize& got) {
            const QSize device = (QSizeF(size) * scale).toSize();
            x::Run({"windowsize", QString::number(w.winId()), QString::number(device.width()),
                    QString::number(device.height())});
            QTRY_VERIFY2_WITH_TIMEOUT(Near(w.size(), size), qPrintable(Text(w.size()) + ", not " + Text(size)), 5000);
            x::Settle(300);
            QVERIFY2(Near(w.size(), size), qPrintable(Text(w.size()) + " later, not " + Text(size)));
            got = w.size();
        };
        QVERIFY2(wrong(left, {}).isEmpty(), qPrintable(wrong(left, {})));
        // Where the window, larger than LEFT, lies on LEFT alone: hanging
        // off the screen's left edge, its title bar's middle on LEFT.
        const auto onLeft = [&] {
            return QPoint(left.Area.right() - 10 - ReadXWindow(w).Framed().width(), left.Area.top() + 40);
        };

        // Made small on LEFT, it keeps that size on RIGHT in its own pixels.
        QSize small;
        choose({650, 500}, left.Scale, small);
        if (QTest::currentTestFailed())
            return;
        arrives(right, right.Area.topLeft() + QPoint(300, 200), small);
        if (QTest::currentTestFailed())
            return;
        // Made large on RIGHT: it does not fit LEFT, and has that size
        // again back on RIGHT.
        QSize large;
        choose({1200, 900}, right.Scale, large);
        if (QTest::currentTestFailed())
            return;
        arrives(left, onLeft(), {});
        if (QTest::currentTestFailed())
            return;
        const QSize frame = ReadXWindow(w).Framed().size();
        QVERIFY2(frame.height() > left.Area.height() - 676 * 3 / 100 ||
                     frame.width() > left.Area.width() - 921 * 3 / 100,
                 qPrintable(QString("the frame %1 on %2 at %3").arg(Text(frame), left.Name, Text(left.Area))));
        arrives(right, right.Area.topLeft() + QPoint(200, 100), large);
        if (QTest::currentTestFailed())
            return;
        // And back on LEFT at the size it had there.
        arrives(left, onLeft(), {});
        QVERIFY(Near(ReadXWindow(w).Framed().size(), frame));
    }

    // The progress of a new puzzle, as the X server places it: centred on
    // the game's window when it comes, and still so once its label has
    // grown by the best moves found, at the width it came with.
    void progressStaysCentred()
    {
        ScreenGame game;
        TFparken& w = game.Window;
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().top() < w.geometry().top(), 5000);
        x::Settle(300);
        w.StartNewPuzzle(PuzzleGroupByName("Experte"), 232087507, true); // a search of some seconds
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((progress = w.ProgressWindow()) && progress->isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!ReadXWindow(*progress).Frame.isNull(), 5000);
        const auto offCentre = [&] {
            const QRect window = ReadXWindow(w).Framed();
            const QRect shown = ReadXWindow(*progress).Framed();
            const QPoint off = shown.center() - window.center();
            return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2
                       ? QString()
                       : QString("\"%1\" at %2, the window at %3")
                             .arg(progress->labelText(), Text(shown), Text(window));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(offCentre().isEmpty(), qPrintable(offCentre()), 5000);
        const int width = ReadXWindow(*progress).Client.width();
        QTRY_VERIFY_WITH_TIMEOUT(progress->labelText().contains("bisher"), 60000);
        x::Settle(300);
        QVERIFY2(offCentre().isEmpty(), qPrintable(offCentre()));
        QCOMPARE(ReadXWindow(*progress).Client.width(), width);
        w.StopNewPuzzle();
        QTRY_VERIFY(!progress->isVisible());
    }

    // A native Wayland client: the window appears with its board on the
    // compositor's screen, carries its app id, and a drag works without
    // the pointer warp Wayland does not allow.
    void waylandClient()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        TFparken w;
        int warps = 0;
        w.SetPointerWarp([&](QPoint) {
            ++warps;
            return false;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.Game().Ready());
        QTest::qWait(300);

        // The compositor's own picture of its screen holds the board.
        const QImage screen = WestonScreen();
        QVERIFY(!screen.isNull());
        const QImage board = w.PB1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPoint found(-1, -1);
        for (int y = 0; y + board.height() <= screen.height() && found.x() < 0; ++y)
            for (int x = 0; x + board.width() <= screen.width() && found.x() < 0; ++x) {
                bool same = true;
                for (int s = 0; s < 64 && same; ++s) {
                    const QPoint p((s % 8) * board.width() / 8 + 7, (s / 8) * board.height() / 8 + 7);
                    same = screen.pixel(QPoint(x, y) + p) == board.pixel(p);
                }
                if (same && screen.copy(QRect(QPoint(x, y), board.size())) == board)
                    found = {x, y};
            }
        QVERIFY2(found.x() >= 0, "the board is not on the compositor's screen");

        // A drag pressed away from the vehicle's centre, with Qt's events.
        const Geometry& g = w.Game().Board().Geometry;
        const Tvehicle& truck = w.Game().Board().Vehicle(3);
        const QPoint grip(truck.Bounds.Right - g.Inner / 4, truck.Bounds.Top + g.Inner / 2);
        QTest::mousePress(w.PB1, Qt::LeftButton, {}, grip);
        QTest::mouseMove(w.PB1, grip - QPoint(g.Pitch, 0));
        QTRY_COMPARE(truck.Col, 2);
        QTest::mouseMove(w.PB1, grip - QPoint(2 * g.Pitch, 0));
        QTRY_COMPARE(truck.Col, 1);
        QTest::mouseRelease(w.PB1, Qt::LeftButton, {}, grip - QPoint(2 * g.Pitch, 0));
        QCOMPARE(warps, 1);
        QCOMPARE(w.Game().Moves(), (MoveList{"CL1", "CL1"}));

        // The game's own process names its app id to the compositor.
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WAYLAND_DEBUG", "client");
        game.setProcessEnvironment(env);
        game.start(STELLHOF_GAME, {});
        QByteArray protocol;
        QTRY_VERIFY_WITH_TIMEOUT((protocol += game.readAllStandardError()).contains("set_app_id("), 10000);
        game.kill();
        game.waitForFinished();
        QVERIFY2(protocol.contains(QByteArray("set_app_id(\"") + AppId + "\")"), "wrong app id");
    }

    // Under Weston's desktop shell with its panel, on the screen the run
    // sets (STELLHOF_WESTON_SCREEN): the whole window, its frame included
    // wherever drawn, lies in the work area at start, as Weston's own
    // picture of its screen shows it: below the panel, every row and
    // column of the frame on the screen. Qt draws the frame itself; the
    // native window knows it, the widget's frame geometry on newer Qt not.
    void fitsTheOutput()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        const QColor background(qEnvironmentVariable("STELLHOF_WESTON_BACKGROUND"));
        const QColor panel(qEnvironmentVariable("STELLHOF_WESTON_PANEL"));
        QVERIFY2(background.isValid() && panel.isValid(), "run with with-weston");
        TFparken w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.Game().Ready());
        // What is wrong on the compositor's screen; the window's place on
        // it where nothing is.
        QRect shown;
        int below = 0;
        const auto wrong = [&]() -> QString {
            const QImage screen = WestonScreen();
            if (screen.isNull())
                return "no screenshot";
            // The panel: the rows from the top in its colour at the right edge.
            below = 0;
            while (below < screen.height() && screen.pixel(screen.width() - 1, below) == panel.rgb())
                ++below;
            if (below == 0 || below >= screen.height() / 4)
                return QString("the panel %1 rows high").arg(below);
            // The window: whatever below the panel is not the background.
            shown = QRect();
            for (int y = below; y < screen.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
                for (int x = 0; x < screen.width(); ++x)
                    if (line[x] != background.rgb())
                        shown |= QRect(x, y, 1, 1);
            }
            const QSize frame = w.windowHandle()->frameGeometry().size();
            if (shown.width() < frame.width() - 1 || shown.height() < frame.height() - 1)
                return QString("of the window's %1 at most %2 on the screen at %3 below a panel %4 rows high")
                    .arg(Text(frame), Text(shown), Text(QRect(QPoint(), screen.size())))
                    .arg(below);
            // At zoom 1, or nearly filling the work area.
            const QSize area(screen.width(), screen.height() - below);
            if (w.Zoom() < 1.0 && shown.height() <= area.height() - 676 * 3 / 100 &&
                shown.width() <= area.width() - 921 * 3 / 100)
                return QString("zoom %1 leaves the window %2 in a work area of %3")
                    .arg(w.Zoom())
                    .arg(Text(shown.size()), Text(area));
            return {};
        };
        // Once the window knows its frame it fits itself again. A frame
        // drawn later than the first fitting picture must not push the
        // window out of the work area either: the picture is taken again.
        QTRY_VERIFY2_WITH_TIMEOUT(wrong().isEmpty(), qPrintable(wrong()), 10000);
        QTest::qWait(1000);
        QVERIFY2(wrong().isEmpty(), qPrintable(wrong()));
        qInfo("the window %dx%d at %d,%d below a panel %d rows high, zoom %.4f", shown.width(), shown.height(),
              shown.x(), shown.y(), below, w.Zoom());
    }

private:
    std::unique_ptr<BottomPanel> Panel_;
};

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], ReferenceOption) == 0) {
        QApplication app(argc, argv);
        return CaptureLightReference(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
