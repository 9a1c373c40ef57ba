// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace stellhof {

// The window's own surface: white, with the board's frame painted on it.
class TFormCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TFormCanvas(QWidget* parent = nullptr);

signals:
    void painting(QPainter& painter);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace stellhof
