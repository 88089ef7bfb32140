/*
 * Defines the program-wide flags and machine values with their start-up defaults;
 * ResetProgramState puts them back for another start in the same process.
 */
#include "program/ProgramState.h"

#include "program/Shutdown.h"

std::atomic<bool> QuitRequested{false};
bool FirstStart = true;
bool StartAbort = false;
int ScreenWidth = 0;
int ScreenHeight = 0;
int ColourBits = 0;
int OsVersion = 0;
std::string OsName;
bool IsNT = false;
bool IsWindows95 = false;
int MemoryMB = 0;
bool MemoryIsLow = false;
std::string PictureRoot;
std::string RegistryKeyPath;
NamedMutex SingleInstanceMutex;
std::string ProgramPath;
std::string DataDirArgument;

void ResetProgramState()
{
    QuitRequested = false;
    FirstStart = true;
    StartAbort = false;
    ScreenWidth = ScreenHeight = ColourBits = OsVersion = MemoryMB = 0;
    IsNT = IsWindows95 = MemoryIsLow = false;
    OsName.clear();
    PictureRoot.clear();
    RegistryKeyPath.clear();
    // Also closes the instance mutex and resets the shutdown state. ProgramPath and
    // DataDirArgument keep their values.
    SingleInstanceMutex.Close();
    ResetShutdown();
}
