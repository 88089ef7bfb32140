#pragma once
// Program-wide flags and machine values, set at start-up.
#include "platform/NamedMutex.h"

#include <atomic>
#include <string>

inline constexpr const char* ApplicationTitle = "Moorwise Lakeland";
inline constexpr const char* SingleInstanceMutexName = "MoorwiseLakeD12Running";
inline constexpr const char* ProductRegistryKey = "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2";

// Set at the end of Shutdown, and at once by a termination signal (from
// the signal handler, so that a wait on the interface thread sees it);
// every handler and every wait tests it.
extern std::atomic<bool> QuitRequested;
extern bool FirstStart;      // DeferredInit has not run yet
extern bool StartAbort;      // the start sequence is over or must be skipped
extern int ScreenWidth;      // 0 until EnvironmentCheck has measured the screen
extern int ScreenHeight;
extern int ColourBits;
extern int OsVersion;
extern std::string OsName;   // the system's name for itself, for the about box
extern bool IsNT;
extern bool IsWindows95;
extern int MemoryMB;
extern bool MemoryIsLow;
extern std::string PictureRoot;
extern std::string RegistryKeyPath;
extern NamedMutex SingleInstanceMutex;
// argv[0], from which the data directory is found.
extern std::string ProgramPath;
// The data folder named on the command line, or empty.
extern std::string DataDirArgument;

// Back to the values before start-up, for tests that start the program
// more than once in one process.
void ResetProgramState();
