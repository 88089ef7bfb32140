#pragma once
// Guards every window's set-up: nothing is laid out before the machine has
// been measured, or once the program is ending. The start-up installs the
// machine check.
#include <functional>

// False once the program is ending; runs the machine check first when it
// has not run yet.
bool ReadyForSetUp();
void SetMachineCheck(std::function<void()> check);
