// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: "Zug vorschlagen", "Aufgabe lösen!" and the playback's timer,
// handed to the rules of play.
#include "app/ustellhof.h"

namespace stellhof {

void TFparken::HintBtnClick() { Game_.ShowHint(); }

void TFparken::SolveItClick() { Game_.SolveAndPlayBack(); }

void TFparken::Timer1Timer() { Game_.PlaybackTickCame(); }

} // namespace stellhof
