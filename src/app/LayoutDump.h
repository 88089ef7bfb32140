#pragma once
// A maintainer's view of the layout: with ARMTOUR_LAYOUT_DUMP=FILE the
// program writes one JSON object per line for every window and named
// control after the deferred set-up, each time a window is shown or hidden
// and after each key or mouse button the program has handled: window
// class, class, objectName, geometry in screen coordinates, visible,
// enabled, text where the control shows one, and the font's pixel height;
// for each window, when the dump began (milliseconds of the steady clock,
// CLOCK_MONOTONIC, so that another process can place it in time), whether
// it is active; whether a button is checked, a control focused; the
// tabs of a page control with their places; and what each window on
// screen shows, in coarse cells ("look"). The screens and the map in the
// program's stage count as windows. With ARMTOUR_LAYOUT_DUMP_WINDOWS_ONLY=1
// only a window shown or hidden dumps: a measurement that clicks the program
// often would otherwise measure the dumps.
#include <string>

inline constexpr const char* LayoutDumpVariable = "ARMTOUR_LAYOUT_DUMP";
inline constexpr const char* LayoutDumpWindowsOnlyVariable = "ARMTOUR_LAYOUT_DUMP_WINDOWS_ONLY";

// Starts dumping into the file the variable names; nothing when it is unset.
void StartLayoutDump();
// Writes one dump of every window now (also for tests).
void DumpLayout(const std::string& path);
// Asks for a dump once the events now queued have run; nothing when not dumping.
void RequestLayoutDump();
