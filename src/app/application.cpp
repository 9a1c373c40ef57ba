// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "view/vehicle_picture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QStyleFactory>
#include <QTranslator>

#include <cstring>
#include <utility>

namespace stellhof {
namespace {

// The project's icon in the sizes docks and task switchers ask for, rendered
// from its SVG when the game was built into the raw pixels of a QImage
// (<side>.argb32): nothing is rendered or decoded at start-up.
QIcon ProjectIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon"), {QStringLiteral("*.argb32")}, QDir::Files);
    while (sizes.hasNext()) {
        QResource pixels(sizes.next());
        const int side = QFileInfo(pixels.fileName()).baseName().toInt();
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        if (side < 1 || pixels.size() != image.sizeInBytes() ||
            pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

// The interface is German only, so Qt's own texts (context menus, the
// message box's button) are German whatever the locale says.
void LoadGermanQtTexts()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(qApp); // kept by the application, loaded or not
    if (translator->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// The colours the window was designed with, whatever the desktop's palette.
QPalette DesignedPalette()
{
    // Qt's own light palette for its Fusion style, role by role: what the
    // window looks like on a desktop that sets no colours; only the
    // highlight is a darker blue, so that white text on it keeps a contrast
    // above 4.5 : 1.
    struct Colours {
        QPalette::ColorRole Role;
        QRgb Enabled;
        QRgb Disabled;
    };
    static constexpr Colours table[] = {
        {QPalette::WindowText, 0x000000, 0xbebebe},
        {QPalette::Button, 0xefefef, 0xefefef},
        {QPalette::Light, 0xffffff, 0xffffff},
        {QPalette::Midlight, 0xcacaca, 0xcacaca},
        {QPalette::Dark, 0x9f9f9f, 0xbebebe},
        {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
        {QPalette::Text, 0x000000, 0xbebebe},
        {QPalette::BrightText, 0xffffff, 0xffffff},
        {QPalette::ButtonText, 0x000000, 0xbebebe},
        {QPalette::Base, 0xffffff, 0xefefef},
        {QPalette::Window, 0xefefef, 0xefefef},
        {QPalette::Shadow, 0x767676, 0xb1b1b1},
        {QPalette::Highlight, ToQRgb(FocusMark), 0x919191},
        {QPalette::HighlightedText, 0xffffff, 0xffffff},
        {QPalette::Link, 0x0000ff, 0x0000ff},
        {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
        {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7},
        {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
        {QPalette::ToolTipText, 0x000000, 0x000000},
        {QPalette::PlaceholderText, 0x000000, 0x000000},
    };
    QPalette designed;
    for (const Colours& c : table) {
        designed.setColor(QPalette::Active, c.Role, QColor(c.Enabled));
        designed.setColor(QPalette::Inactive, c.Role, QColor(c.Enabled));
        designed.setColor(QPalette::Disabled, c.Role, QColor(c.Disabled));
    }
    return designed;
}

} // namespace

void PrepareApplication()
{
    QApplication::setApplicationName("Stellhof");
    QApplication::setApplicationDisplayName("Stellhof");
    // Links the window to its desktop entry; on Wayland it is the app id.
    QGuiApplication::setDesktopFileName(AppId);
    // The window's controls are laid out to the pixel in this style; a
    // desktop's own style would change their sizes and look.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // So are its colours. A desktop's palette (a dark theme) would put light
    // text on the panel's fixed light background; setting the application's
    // palette also drops the palettes a theme gives single classes.
    QApplication::setPalette(DesignedPalette());
    LoadGermanQtTexts();
    QApplication::setWindowIcon(ProjectIcon());
}

QString InstalledFamily(const QString& designed)
{
    // Look-alikes that come with Debian.
    static constexpr std::pair<const char*, const char*> lookAlikes[] = {
        {"Verdana", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
    };
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(designed, Qt::CaseInsensitive))
        return designed;
    for (const auto& [family, lookAlike] : lookAlikes) {
        if (designed == QLatin1String(family) && installed.contains(QLatin1String(lookAlike), Qt::CaseInsensitive))
            return lookAlike;
    }
    return designed;
}

} // namespace stellhof
