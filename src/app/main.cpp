// SPDX-License-Identifier: GPL-3.0-or-later
// Stellhof: drag the red car out of the garage.
#include "app/application.h"
#include "app/ustellhof.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    stellhof::PrepareApplication();
    stellhof::TFparken Fparken;
    Fparken.show();
    return QApplication::exec();
}
