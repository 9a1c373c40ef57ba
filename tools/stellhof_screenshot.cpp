// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the game's window right after start-up, at its
// designed size, drawn offscreen on a screen that has room for it:
//   stellhof-screenshot docs/screenshot.png
#include "app/application.h"
#include "app/ustellhof.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    // Qt's offscreen screen is 800 × 600 unless told otherwise, where the
    // window would start smaller to fit.
    QTemporaryFile screen;
    if (!screen.open())
        return 2;
    screen.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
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
