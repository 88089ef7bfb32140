#pragma once
// A maintainer's view of the layout: with ARMTOUR_LAYOUT_DUMP=FILE the
// program writes one JSON object per line for every window and named
// control each time a window is shown or hidden (so after the deferred
// set-up and on each change of screen): window class, class, objectName,
// geometry in screen coordinates, visible, enabled, text where the control
// shows one, and the font's pixel height.
#include <string>

inline constexpr const char* LayoutDumpVariable = "ARMTOUR_LAYOUT_DUMP";

// Starts dumping into the file the variable names; nothing when it is unset.
void StartLayoutDump();
// Writes one dump of every window now (also for tests).
void DumpLayout(const std::string& path);
