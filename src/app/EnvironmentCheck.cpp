#include "app/EnvironmentCheck.h"

#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/ScreenFacts.h"
#include "program/ProgramState.h"
#include "program/Shutdown.h"

#include <cstdlib>

void EnvironmentCheck()
{
    const MachineFacts facts = ReadMachineFacts();

    // A lock file that cannot be opened tells nothing of a running copy:
    // the program then runs without the lock.
    if (SingleInstanceMutex.Create(SingleInstanceMutexName) == NamedMutex::Outcome::AlreadyExists) {
        ErrorBox(AlreadyRunningMessage);
        Shutdown();
        std::exit(0);
    }

    RegistryKeyPath = ProductRegistryKey;

    ScreenHeight = facts.screenHeight;
    ScreenWidth = facts.screenWidth;
    if (ScreenHeight < 600 || ScreenWidth < 800) {
        ErrorBox(ScreenTooSmallMessage);
        Shutdown();
        return;
    }

    ColourBits = facts.colourBits;
    if (ColourBits < 16)
        WarningBox(FewColoursMessage);

    // Linux counts as the NT family.
    OsVersion = facts.osVersion;
    OsName = facts.osName;
    IsNT = facts.isNT;
    IsWindows95 = false;

    MemoryMB = static_cast<int>(facts.totalMemoryBytes / 1048576);
    MemoryIsLow = facts.totalMemoryBytes < 60000000;
    if (facts.totalMemoryBytes <= 12582912)
        WarningBox(LittleMemoryMessage);

    InitDataDir(ProgramPath.empty() ? nullptr : ProgramPath.c_str(), DataDirArgument.c_str());
    PictureRoot = DataDir;
}
