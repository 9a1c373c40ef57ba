// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "app/ustellhof.h"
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

    QImage Board() { return Window.PB1->grab().toImage(); }
    QPoint CellCentre(int col, int row) const
    {
        const Geometry& g = Window.Game().Board().Geometry;
        return {g.OffsetX + (col - 1) * g.Pitch + g.Inner / 2, g.OffsetY + (row - 1) * g.Pitch + g.Inner / 2};
    }

    MessageCatcher Messages;
    TFparken Window;
    std::vector<int> Pauses;
};

inline QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

inline QPoint Centre(const TFparken& w, int k)
{
    const Tvehicle& v = w.Game().Board().Vehicle(k);
    return {CentreX(v), CentreY(v)};
}

// One drag of vehicle k through the given pointer offsets from its centre,
// in board pixels, handed to the board at the window's zoom.
inline void Drag(TFparken& w, int k, std::initializer_list<QPoint> offsets)
{
    const QPoint start = Centre(w, k);
    const auto onBox = [&w](QPoint board) { return w.PB1->FromBoard(board.x(), board.y()); };
    QTest::mousePress(w.PB1, Qt::LeftButton, {}, onBox(start));
    QPoint last = start;
    for (const QPoint& offset : offsets) {
        last = start + offset;
        QTest::mouseMove(w.PB1, onBox(last));
    }
    QTest::mouseRelease(w.PB1, Qt::LeftButton, {}, onBox(last));
}

} // namespace stellhof::test
