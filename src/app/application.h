// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace stellhof {

// The desktop file name, the Wayland app id and the icon's name.
inline constexpr const char* AppId = "de.stellhof.Stellhof";

// Names, style and colours, Qt's German texts and the icon; must run after
// the application object exists and before the first widget does.
void PrepareApplication();

// The family to ask for in place of one the window was designed in (Verdana,
// Arial): that family where it is installed, else its look-alike that comes
// with Debian where that is, else the family itself, for fontconfig to find
// the nearest. Asking for an installed family straight away, rather than
// through a substitution, spares Qt asking fontconfig for the fallbacks of a
// family that is not there, once for every font of the window at start-up.
QString InstalledFamily(const QString& designed);

} // namespace stellhof
