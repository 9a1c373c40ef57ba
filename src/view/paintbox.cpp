// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/paintbox.h"

#include "view/board_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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
    // canvas starts as the white window background; it keeps what it can
    // of the old one until the full redraw that follows.
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    QImage made(pixels, QImage::Format_RGB32);
    made.setDevicePixelRatio(ratio);
    made.fill(Qt::white);
    QPainter painter(&made);
    painter.drawImage(0, 0, Canvas_);
    painter.end();
    Canvas_ = std::move(made);
    invalidate();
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
    if (RedrawPending_) {
        RedrawPending_ = false;
        emit paintRequested();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Canvas_);
}

void TPaintBox::resizeEvent(QResizeEvent* /*event*/) { MakeCanvas(); }

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseDown(event->button(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMove(p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseUp(event->button(), p.x(), p.y());
}

} // namespace stellhof

namespace stellhof {

void TPaintBox::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    emit keyDown(event->key(), event->isAutoRepeat(), taken);
    if (taken)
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
