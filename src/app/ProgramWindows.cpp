/*
 * Holds one global pointer per program window. CreateProgramWindows builds all of the windows
 * after giving the background opener a test for whether the slideshow window is shown.
 * DestroyProgramWindows deletes them in the reverse of creation order and sets each pointer back
 * to null.
 */
#include "app/ProgramWindows.h"

#include "app/StartWindow.h"
#include "pictures/BackgroundOpener.h"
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

TATStartWin* ATStartWin = nullptr;
TATHomeWin* ATHomeWin = nullptr;
TATExplore* ATExplore = nullptr;
TMapWin* MapWin = nullptr;
TMapKey* MapKey = nullptr;
TATShowWin* ATShowWin = nullptr;
TExitInfoDlg* ExitInfoDlg = nullptr;
TATAnimWin* ATAnimWin = nullptr;
TATHelpWin* ATHelpWin = nullptr;
TATAboutBox* ATAboutBox = nullptr;
TUpgradeBox* UpgradeBox = nullptr;

void CreateProgramWindows()
{
    // The lambda checks the pointer itself, so it answers false before the slideshow window exists
    // and after its pointer has been reset.
    TBackgdOpen::SlideshowVisible = [] { return ATShowWin && ATShowWin->isVisible(); };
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

// The pointer is taken by reference so that the global itself is nulled, and later checks see
// nullptr rather than a deleted window.
template <typename T>
static void Destroy(T*& window)
{
    delete window;
    window = nullptr;
}

// Windows are deleted in the exact reverse of the order in which they were created.
void DestroyProgramWindows()
{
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
}
