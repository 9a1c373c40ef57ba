// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the window and screen tests: what the vehicles cover,
// and list texts in Qt's form.

#include "model/tcase.h"

#include <QListWidget>
#include <QStringList>

#include <string>
#include <vector>

namespace stellhof::test {

// Calls visit(col, row, k) for every cell each vehicle on the board covers,
// as its own fields say (not the grid).
template <typename Visit> void ForEachVehicleCell(const TCase& b, Visit&& visit)
{
    for (int k = 1; k <= b.VehicleCount; ++k) {
        const Tvehicle& v = b.Vehicle(k);
        if (!v.OnBoard)
            continue;
        for (int i = 0; i < v.Size; ++i)
            visit(IsHorizontal(v.Dir) ? v.Col + i : v.Col, IsHorizontal(v.Dir) ? v.Row : v.Row + i, k);
    }
}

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
