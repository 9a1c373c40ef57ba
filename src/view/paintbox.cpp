#include "view/paintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace stellhof {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the canvas covers every pixel
    Canvas_ = QImage(1, 1, QImage::Format_RGB32);
    Canvas_.fill(Qt::white);
}

void TPaintBox::drawDirect() { repaint(); }

void TPaintBox::invalidate()
{
    RedrawPending_ = true;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* /*event*/)
{
    if (RedrawPending_) {
        RedrawPending_ = false;
        emit paintRequested();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Canvas_);
}

void TPaintBox::resizeEvent(QResizeEvent* /*event*/)
{
    // A new canvas starts as the white window background; it keeps what it
    // can of the old one.
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.drawImage(0, 0, Canvas_);
    painter.end();
    Canvas_ = std::move(resized);
    invalidate();
}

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
