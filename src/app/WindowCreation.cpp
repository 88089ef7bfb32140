/*
 * Builds the program's windows and tears them down. CreateProgramWindows first wires the lower
 * layers: the screen release, the machine check, the picture cache's hooks, an optional read-wait
 * limit and the slideshow-visible test. It then creates the eleven windows in a fixed order.
 * DestroyProgramWindows deletes them in the reverse order, nulls each global and then destroys the
 * stage.
 */
#include "app/WindowCreation.h"

#include "app/EnvironmentCheck.h"
#include "app/ShutdownSequence.h"
#include "app/StartWindow.h"
#include "pictures/BackgroundOpener.h"
#include "pictures/PictureCache.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/ScaledPhotograph.h"
#include "program/ScreenStage.h"
#include "program/SetUpGuard.h"
#include "program/Shutdown.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/IntroAnimation.h"
#include "screens/info/UpgradeBox.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"

#include <chrono>
#include <cstdlib>

namespace {

// Tests of the whole program shorten the wait for a picture file's read.
void TakeReadWaitLimitFromEnvironment()
{
    // An unset or empty variable leaves the default limit.
    const char* text = std::getenv(ReadWaitVariable);
    if (!text || !*text)
        return;
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    // The whole text must be a positive number: "250" gives 250 ms, while "250ms" and "0" are
    // ignored.
    if (*end == '\0' && milliseconds > 0)
        SetReadWaitLimit(std::chrono::milliseconds(milliseconds));
}

void ConnectLowerFloors()
{
    SetScreenRelease(ReleaseScreens);
    SetMachineCheck(EnvironmentCheck);
    // A signal that came during a wait for a picture has set QuitRequested
    // with no shutdown yet: it runs before the wait ends the process, so
    // that the settings are kept.
    SetPictureCacheHooks({.programEnding =
                              [] {
                                  // Runs a pending shutdown and tells the cache whether the
                                  // program is ending.
                                  if (QuitRequested)
                                      Shutdown();
                                  return QuitRequested.load();
                              },
                          .loadCancelled = Shutdown,
                          .viewDecoded = PrepareScaledPhotograph});
    TakeReadWaitLimitFromEnvironment();
    TBackgdOpen::SlideshowVisible = [] { return ATShowWin && ATShowWin->isVisible(); };
}

template <typename T>
void Destroy(T*& window)
{
    // The pointer is nulled so that the null tests in Shutdown and the other window helpers treat
    // the window as gone.
    delete window;
    window = nullptr;
}

} // namespace

void CreateProgramWindows()
{
    ConnectLowerFloors();
    // The start window comes first; its constructor runs EnvironmentCheck, which may set
    // QuitRequested, yet the remaining windows are still created.
    ATStartWin = new TATStartWin;
    ATHomeWin = new TATHomeWin;
    ATExplore = new TATExplore;
    MapWin = new TMapWin;
    MapKey = new TMapKey;
    ATShowWin = new TATShowWin;
    ExitInfoDlg = new TExitInfoDlg;
    ATAnimWin = new TATAnimWin;
    ATHelpWin = new TATHelpWin;
    ATAboutBox = new TATAboutBox;
    UpgradeBox = new TUpgradeBox;
}

void DestroyProgramWindows()
{
    // Reverse of the order of creation.
    Destroy(UpgradeBox);
    Destroy(ATAboutBox);
    Destroy(ATHelpWin);
    Destroy(ATAnimWin);
    Destroy(ExitInfoDlg);
    Destroy(ATShowWin);
    Destroy(MapKey);
    Destroy(MapWin);
    Destroy(ATExplore);
    Destroy(ATHomeWin);
    Destroy(ATStartWin);
    DestroyStage();
}
