#pragma once
// Operations on all the screens at once, around the exit dialog.

// The help window, slideshow window, map key, map window, explore screen
// and control screen, in that order; windows not yet created are skipped.
void EnableAllWindows(bool enabled);
// Every window but the dialogs, the map through its own hide routine.
void HideAllWindows();
// The exit dialog, map window, map key, help window, about box and upgrade
// box, those on screen, brought to the front in that order.
void BringToolWindowsToFront();
