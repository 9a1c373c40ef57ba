// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/formcanvas.h"

#include <QPainter>

namespace stellhof {

// Fills its own ground white and passes each paint and resize on as a signal.
TFormCanvas::TFormCanvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TFormCanvas::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The painter ends when this handler returns, so slots must run directly, not queued.
    emit painting(painter);
}

void TFormCanvas::resizeEvent(QResizeEvent* /*event*/) { emit resized(); }

} // namespace stellhof
