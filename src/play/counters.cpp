// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the counters line, vehicle moves ("Autos") and single steps ("Bewegungen").
#include "app/ustellhof.h"

#include <QLabel>

namespace stellhof {

void TFparken::ShowCounters()
{
    ++CarMoves;
    L5->setText(QString::fromStdString(CountersLine(CarMoves, Steps)));
    L5->resize(L5->sizeHint().width(), 25);
}

void TFparken::RefreshCounters()
{
    // ShowCounters always counts one more vehicle move; a caller that only
    // wants the line written again takes that one off first.
    --CarMoves;
    ShowCounters();
}

} // namespace stellhof
