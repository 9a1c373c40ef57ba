// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace stellhof {

// The desktop file name, the Wayland app id and the icon's name.
inline constexpr const char* AppId = "de.stellhof.Stellhof";

// Names, style, Qt's German texts, the icon and font substitutes; must run
// after the application object exists and before the first widget does.
void PrepareApplication();

// The colours the window was designed with, whatever the desktop's palette.
QPalette DesignedPalette();

} // namespace stellhof
