// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "app/ustellhof.h"
#include "view/formcanvas.h"
#include "view/paintbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace stellhof::test {

// Closes every message box the window opens and keeps its text.
class MessageCatcher : public QObject {
public:
    MessageCatcher()
    {
        Timer_.setInterval(2);
        connect(&Timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts.push_back(box->text());
            Titles.push_back(box->windowTitle());
            box->button(QMessageBox::Ok)->click();
        });
        Timer_.start();
    }
    std::vector<QString> Texts;
    std::vector<QString> Titles;

private:
    QTimer Timer_;
};

// A started window whose pauses are recorded instead of waited for.
struct Game {
    explicit Game(std::vector<std::string> levelLines = {})
    {
        if (!levelLines.empty())
            Window.SetLevelLines(std::move(levelLines));
        Window.SetPauseFunction([this](int ms) { Pauses.push_back(ms); });
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window))
            qFatal("the window was never shown");
    }

    // The window resized to the designed client area, where it is at zoom 1
    // on any screen; false if it is not.
    bool AtDesignedSize()
    {
        // The menu bar's height follows the window's: resized until the
        // client area below it is as designed and stays so (on a loaded
        // machine the events take their time).
        const QSize client = TFparken::ClientDesign;
        int steady = 0;
        for (int i = 0; i < 100 && steady < 3; ++i) {
            const bool there = Window.Canvas->size() == client && Window.Zoom() == 1.0;
            steady = there ? steady + 1 : 0;
            if (!there)
                Window.resize(client.width(), client.height() + Window.height() - Window.Canvas->height());
            QTest::qWait(20);
        }
        return steady >= 3;
    }

    // The window sized for a client area below the menu bar, whose height
    // follows the window's.
    void ResizeClient(QSize client)
    {
        for (int i = 0; i < 3; ++i) {
            Window.resize(client.width(), client.height() + Window.height() - Window.Canvas->height());
            QTest::qWait(10);
        }
    }

    QImage Board() { return Window.PB1->grab().toImage(); }
    // The board's colour at board pixel x, y: the screen pixel under its
    // centre at the window's zoom (inside a fill or a gap of two pixels or more).
    QColor Seen(int x, int y)
    {
        const QImage board = Board();
        const qreal z = Window.Zoom() * board.devicePixelRatio();
        return board.pixelColor(int((x + 0.5) * z), int((y + 0.5) * z));
    }
    QPoint CellCentre(int col, int row) const
    {
        const Geometry& g = Window.Game().Board().Geometry;
        return {g.OffsetX + (col - 1) * g.Pitch + g.Inner / 2, g.OffsetY + (row - 1) * g.Pitch + g.Inner / 2};
    }

    MessageCatcher Messages;
    TFparken Window;
    std::vector<int> Pauses;
};

// The colour at x, y in the widget's pixels of a grab, on a screen of any
// device pixel ratio: the device pixel under that pixel's centre.
inline QColor Pixel(const QImage& image, int x, int y)
{
    const qreal r = image.devicePixelRatio();
    return image.pixelColor(int((x + 0.5) * r), int((y + 0.5) * r));
}

inline QPoint Centre(const TFparken& w, int k)
{
    const Tvehicle& v = w.Game().Board().Vehicle(k);
    return {CentreX(v.Bounds), CentreY(v.Bounds)};
}

// The pointer on the board, given in board pixels, at the window's zoom.
inline void Press(TFparken& w, QPoint board)
{
    QTest::mousePress(w.PB1, Qt::LeftButton, {}, w.PB1->FromBoard(board.x(), board.y()));
}
inline void MoveTo(TFparken& w, QPoint board) { QTest::mouseMove(w.PB1, w.PB1->FromBoard(board.x(), board.y())); }
inline void Release(TFparken& w, QPoint board)
{
    QTest::mouseRelease(w.PB1, Qt::LeftButton, {}, w.PB1->FromBoard(board.x(), board.y()));
}

// One drag of vehicle k through the given pointer offsets from its centre,
// in board pixels, handed to the board at the window's zoom.
inline void Drag(TFparken& w, int k, std::initializer_list<QPoint> offsets)
{
    const QPoint start = Centre(w, k);
    Press(w, start);
    QPoint last = start;
    for (const QPoint& offset : offsets) {
        last = start + offset;
        MoveTo(w, last);
    }
    Release(w, last);
}

} // namespace stellhof::test
