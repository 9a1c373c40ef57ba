// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken's hooks for time: the playback's timer, and the busy cursor and
// the message handling while a search runs.
#include "app/ustellhof.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace stellhof {

void TFparken::StartTicking(int milliseconds)
{
    Timer1->setInterval(milliseconds);
    Timer1->start();
}

void TFparken::StopTicking() { Timer1->stop(); }

void TFparken::SearchBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TFparken::ProcessMessages() { QCoreApplication::processEvents(); }

} // namespace stellhof
