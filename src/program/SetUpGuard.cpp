/*
 * Keeps the check that start-up installs and runs it from ReadyForSetUp while ScreenHeight is
 * still 0 and the program is not quitting.
 */
#include "program/SetUpGuard.h"

#include "program/ProgramState.h"

namespace {

std::function<void()> machineCheck;

} // namespace

void SetMachineCheck(std::function<void()> check)
{
    machineCheck = std::move(check);
}

bool ReadyForSetUp()
{
    if (QuitRequested)
        return false;
    if (ScreenHeight == 0 && machineCheck)
        machineCheck();
    return !QuitRequested;
}
