/*
 * Counts every call, and sounds the beep only under a QApplication.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

void Beep()
{
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int BeepCount()
{
    return beeps;
}
