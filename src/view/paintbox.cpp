// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/paintbox.h"

#include "view/board_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace stellhof {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the canvas covers every pixel
    Canvas_ = QImage(1, 1, QImage::Format_RGB32);
    Canvas_.fill(Qt::white);
    // Reached with Tab only: a click on the board leaves the focus where it
    // was, so a player with the mouse sees nothing of keyboard play.
    setFocusPolicy(Qt::TabFocus);
    static const bool accessible = (TBoardAccessible::Install(), true);
    Q_UNUSED(accessible);
}

void TPaintBox::MakeCanvas()
{
    // As many pixels as the screen shows for the box, so that curves and
    // lines are drawn at the screen's resolution, not enlarged. A new
    // canvas is drawn whole (canvasMade) before it is shown: nothing of the
    // old one would fit it.
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (Canvas_.size() == pixels && qFuzzyCompare(Canvas_.devicePixelRatio(), ratio))
        return;
    // In memory kept from one size to the next: a window resized by the
    // player makes a canvas of some megabytes at every step, and memory new
    // to the program costs more to touch the first time than to draw into.
    const auto bytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height());
    if (CanvasMemory_.size() < bytes)
        CanvasMemory_.resize(bytes);
    Canvas_ = QImage(reinterpret_cast<uchar*>(CanvasMemory_.data()), pixels.width(), pixels.height(),
                     pixels.width() * 4, QImage::Format_RGB32);
    Canvas_.setDevicePixelRatio(ratio);
    CanvasMade_ = true;
    update();
}

void TPaintBox::SetZoom(qreal zoom)
{
    if (qFuzzyCompare(zoom, Zoom_))
        return;
    Zoom_ = zoom;
    CanvasMade_ = true; // everything on it is drawn at another size now
    update();
}

QPoint TPaintBox::FromBoard(int x, int y) const { return {qRound(x * Zoom_), qRound(y * Zoom_)}; }

QPoint TPaintBox::ToBoard(QPointF p) const
{
    // The board pixel under the pointer: the one whose zoomed square holds it.
    return {static_cast<int>(std::floor(p.x() / Zoom_)), static_cast<int>(std::floor(p.y() / Zoom_))};
}

void TPaintBox::drawDirect() { repaint(); }

void TPaintBox::invalidate()
{
    RedrawPending_ = true;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* /*event*/)
{
    if (!qFuzzyCompare(Canvas_.devicePixelRatio(), devicePixelRatio()))
        MakeCanvas(); // moved to a screen of another scale
    if (CanvasMade_) {
        CanvasMade_ = false;
        RedrawPending_ = false;
        emit canvasMade();
    } else if (RedrawPending_) {
        RedrawPending_ = false;
        emit paintRequested();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Canvas_);
}

void TPaintBox::resizeEvent(QResizeEvent* /*event*/) { MakeCanvas(); }

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = ToBoard(event->position());
    emit mouseDown(event->button(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = ToBoard(event->position());
    emit mouseMove(p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = ToBoard(event->position());
    emit mouseUp(event->button(), p.x(), p.y());
}

void TPaintBox::keyPressEvent(QKeyEvent* event)
{
    // Control is part of the key (Control and a number reads a column);
    // Shift and the number pad's bit are not.
    const int key = event->key() | (event->modifiers() & Qt::ControlModifier).toInt();
    if (KeyHandler_ && KeyHandler_(key, event->isAutoRepeat()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TPaintBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit focusChanged();
}

void TPaintBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit focusChanged();
}

} // namespace stellhof
