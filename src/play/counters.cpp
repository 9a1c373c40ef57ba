// The counters line: vehicle moves ("Autos") and single steps ("Bewegungen").
#include "app/ustellhof.h"

#include <QLabel>

namespace stellhof {

void TFparken::ShowCounters()
{
    ++CarMoves;
    L5->setText(QString::fromStdString(CountersLine(CarMoves, Steps)));
    L5->resize(L5->sizeHint().width(), 25);
}

} // namespace stellhof
