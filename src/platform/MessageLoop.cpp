#include "platform/MessageLoop.h"

#include <QApplication>
#include <QThread>

namespace {

bool ending = false;
int endCode = 0;

} // namespace

int RunMessageLoop()
{
    if (ending)
        return endCode;
    return QApplication::exec();
}

void EndMessageLoop(int exitCode)
{
    ending = true;
    endCode = exitCode;
    // exit, not quit: quit first asks every visible window to close, and a
    // window that refuses cancels it.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

bool MessageLoopEnding()
{
    return ending;
}

void ResetMessageLoop()
{
    ending = false;
    endCode = 0;
}
