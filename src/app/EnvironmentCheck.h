#pragma once
// The machine checks that run before anything is shown: single instance,
// screen size, colour depth, system, memory, and where the data lies.
void EnvironmentCheck();

// The texts of the checks' messages (APPNAME is expanded when shown).
inline constexpr const char* AlreadyRunningMessage = "APPNAME is already running";
inline constexpr const char* ScreenTooSmallMessage = "Set screen area to at least 800 x 600 in High or True Colour";
inline constexpr const char* FewColoursMessage =
    "APPNAME is designed for Display Properties Settings of High (16-bit) or True (24-bit) Colour.";
inline constexpr const char* LittleMemoryMessage =
    "APPNAME is designed for machines with 16MB memory or more. With less it runs slowly and may fail.";
