// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace stellhof {

class TPlay;

// The board's paint box: it keeps its own canvas. Single steps are drawn
// into the canvas and shown at once (drawDirect); everything else asks for
// a full redraw (invalidate), which paintEvent performs through
// paintRequested before it copies the canvas to the screen. The box is the
// board's translator between its pixels and the board's: the window's zoom
// times the screen's scale is the number of canvas pixels per board pixel,
// and the pointer's positions are handed on in board pixels.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // Its pixels are the screen's; ScreenPixelPainter draws board pixels on it.
    QImage& canvas() { return Canvas_; }
    const QImage& canvas() const { return Canvas_; }

    // The game whose board this is, for what the screen reader is told.
    void SetPlay(const TPlay* play) { Play_ = play; }
    const TPlay* Play() const { return Play_; }

    // The box's pixels per board pixel.
    void SetZoom(qreal zoom);
    qreal Zoom() const { return Zoom_; }
    // A board pixel's place in the box's own pixels, and back.
    QPoint FromBoard(int x, int y) const;
    QPoint ToBoard(QPointF p) const;

    void drawDirect();
    void invalidate();

    // Who answers the box's keys: key is Qt's key code, with Control's
    // modifier bit where Control is held; true where the key was taken.
    // An answer, not a signal: the box must know it before the event
    // goes on to its parent.
    using KeyHandler = std::function<bool(int key, bool autoRepeat)>;
    void SetKeyHandler(KeyHandler handler) { KeyHandler_ = std::move(handler); }

signals:
    void paintRequested();
    // The canvas is new, or drawn at another size: all of it is to be drawn.
    void canvasMade();
    // In board pixels.
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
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

    QImage Canvas_;                     // over CanvasMemory_
    std::vector<quint32> CanvasMemory_; // its pixels, as many as it ever needed
    const TPlay* Play_ = nullptr;
    bool RedrawPending_ = true;
    bool CanvasMade_ = true;
    qreal Zoom_ = 1.0;
    KeyHandler KeyHandler_;
};

} // namespace stellhof
