#pragma once
// Leaving the program from any screen: the exit dialog, then Shutdown, or
// back to the screen the user came from.

// -1 none, 0 control screen, 1 explore screen, 2 slideshow.
extern int ExitReturnScreen;
