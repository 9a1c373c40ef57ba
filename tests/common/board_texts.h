// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the window and screen tests: what the vehicles cover
// (play_invariants.h), and list texts in Qt's form.

#include "common/play_invariants.h"

#include <QListWidget>
#include <QStringList>

#include <string>
#include <vector>

namespace stellhof::test {

inline QStringList Texts(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

inline QStringList Lines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& l : lines)
        out << QString::fromStdString(l);
    return out;
}

} // namespace stellhof::test
