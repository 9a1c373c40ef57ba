#include "app/application.h"

#include <QApplication>
#include <QFont>

namespace stellhof {

void PrepareApplication()
{
    QApplication::setApplicationName("Stellhof");
    QApplication::setApplicationDisplayName("Stellhof");
    // The window is designed in Verdana and Arial; these look alike and
    // come with Debian. Without them fontconfig picks any sans font.
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

} // namespace stellhof
