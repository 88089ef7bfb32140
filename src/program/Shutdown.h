#pragma once
// The orderly end of the program: every screen and the picture cache end
// it through Shutdown. The start-up installs the steps that save and
// release the screens; they run between stopping the timers and closing
// the single-instance mutex.
#include <functional>

// Saves the settings, hides and disables the windows, frees the tables
// and pictures, releases the single-instance mutex and ends the message loop.
// Runs once; later calls return at once.
void Shutdown();
// For tests that start the program more than once in one process.
void ResetShutdown();
void SetScreenRelease(std::function<void()> release);
