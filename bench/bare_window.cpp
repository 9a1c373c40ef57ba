// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks for the game's start-up: a bare Qt main window of the size
// given as WIDTHxHEIGHT, shown as the game shows its own; with a TEXT, the
// window shows it in a label, and so pays what any window with text pays
// before it is mapped: loading the font configuration and one font.
//   bare_window WIDTHxHEIGHT [TEXT]
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int width = 0;
    int height = 0;
    if (argc < 2 || argc > 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bare_window WIDTHxHEIGHT [TEXT]\n");
        return 2;
    }
    QMainWindow window;
    window.setFixedSize(width, height);
    if (argc == 3)
        window.setCentralWidget(new QLabel(QString::fromLocal8Bit(argv[2])));
    window.show();
    return QApplication::exec();
}
