#include "program/Shutdown.h"

#include "platform/Hints.h"
#include "platform/MessageLoop.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"

namespace {

std::function<void()> screenRelease;
bool shutdownBegun = false;

} // namespace

void SetScreenRelease(std::function<void()> release)
{
    screenRelease = std::move(release);
}

void ResetShutdown()
{
    shutdownBegun = false;
    ResetMessageLoop();
}

void Shutdown()
{
    // A window closed or a signal taken while the release runs would start
    // a second, nested shutdown on half-freed state.
    if (shutdownBegun)
        return;
    shutdownBegun = true;
    SetHintsEnabled(false);
    StopFrameTimer();
    if (screenRelease)
        screenRelease();
    SingleInstanceMutex.Close();
    EndMessageLoop();
    QuitRequested = true;
}
