#include "program/Shutdown.h"

#include "platform/Hints.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"

#include <QCoreApplication>

namespace {

std::function<void()> screenRelease;

} // namespace

void SetScreenRelease(std::function<void()> release)
{
    screenRelease = std::move(release);
}

void Shutdown()
{
    SetHintsEnabled(false);
    StopFrameTimer();
    if (screenRelease)
        screenRelease();
    SingleInstanceMutex.Close();
    QCoreApplication::quit();
    QuitRequested = true;
}
