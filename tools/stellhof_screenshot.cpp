// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the game's window right after start-up:
//   QT_QPA_PLATFORM=offscreen stellhof-screenshot docs/screenshot.png
#include "app/application.h"
#include "app/ustellhof.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stellhof-screenshot FILE.png\n");
        return 1;
    }
    stellhof::PrepareApplication();
    stellhof::TFparken window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QTest::qWait(50);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "stellhof-screenshot: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
