// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace stellhof {

class TPlay;

// The board's paint box: it keeps its own canvas. Single steps are drawn
// into the canvas and shown at once (drawDirect); everything else asks for
// a full redraw (invalidate), which paintEvent performs through
// paintRequested before it copies the canvas to the screen.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // In the board's pixels; its own pixels are the screen's.
    QImage& canvas() { return Canvas_; }
    const QImage& canvas() const { return Canvas_; }

    // The game whose board this is, for what the screen reader is told.
    void SetPlay(const TPlay* play) { Play_ = play; }
    const TPlay* Play() const { return Play_; }

    void drawDirect();
    void invalidate();

signals:
    void paintRequested();
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
    void keyDown(int key, bool autoRepeat, bool& taken);
    void focusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void MakeCanvas();

    QImage Canvas_;
    const TPlay* Play_ = nullptr;
    bool RedrawPending_ = true;
};

} // namespace stellhof
