// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace stellhof {

// The desktop file name, the Wayland app id and the icon's name.
inline constexpr const char* AppId = "de.stellhof.Stellhof";

// Names, style and colours, Qt's German texts, the icon and font
// substitutes; must run after the application object exists and before the
// first widget does.
void PrepareApplication();

} // namespace stellhof
