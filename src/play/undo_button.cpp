// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: "Zug zurücknehmen", handed to the rules of play.
#include "app/ustellhof.h"

namespace stellhof {

void TFparken::UndoBtnClick() { Game_.TakeBackMove(); }

} // namespace stellhof
