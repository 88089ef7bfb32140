#pragma once
// The orderly end of the program, and the operations on all windows.

// Saves the settings, hides and disables the windows, frees the tables
// and pictures, releases the single-instance mutex and ends the message loop.
void Shutdown();
void EnableAllWindows(bool enabled);
void HideAllWindows();
