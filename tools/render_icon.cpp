// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the project's SVG icon at build time, so that the game neither
// renders nor decodes a picture for its icon at start-up:
//   stellhof-render-icon ICON.svg THEME_DIR PIXELS_DIR SIDE...
// writes for each SIDE THEME_DIR/<SIDE>x<SIDE>/apps/<name of ICON>.png for
// the hicolor icon theme and PIXELS_DIR/<SIDE>.argb32, the window's icon as
// the raw pixels of a QImage in Format_ARGB32_Premultiplied, in the byte
// order of the machine that builds (and runs) the game.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: stellhof-render-icon ICON.svg THEME_DIR PIXELS_DIR SIDE...\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer svg(source);
    if (!svg.isValid()) {
        std::fprintf(stderr, "stellhof-render-icon: %s is no SVG picture\n", argv[1]);
        return 1;
    }
    const QString name = QFileInfo(source).completeBaseName() + ".png";
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || side < 1 || side > 1024) {
            std::fprintf(stderr, "stellhof-render-icon: %s is no side from 1 to 1024\n", argv[i]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString dir = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(side);
        const QString png = dir + "/" + name;
        if (!QDir().mkpath(dir) || !image.save(png, "PNG")) {
            std::fprintf(stderr, "stellhof-render-icon: cannot write %s\n", qPrintable(png));
            return 1;
        }
        QFile pixels(QString("%1/%2.argb32").arg(QString::fromLocal8Bit(argv[3])).arg(side));
        if (!QDir().mkpath(QString::fromLocal8Bit(argv[3])) || !pixels.open(QIODevice::WriteOnly) ||
            pixels.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
                image.sizeInBytes()) {
            std::fprintf(stderr, "stellhof-render-icon: cannot write %s\n", qPrintable(pixels.fileName()));
            return 1;
        }
    }
    return 0;
}
