/*
 * Ends the program in a fixed order: hints and the frame timer stop, the home window's options are
 * saved, each window is hidden and disabled, and only then are the map tiles, the explore screen's
 * data, the tables and the mini map freed. After that the single-instance mutex is closed, Qt's
 * loop is asked to quit and QuitRequested is set for the code that polls it. Every window pointer
 * is tested before use, so a window that was never created is skipped. EnableAllWindows and
 * HideAllWindows walk the same global pointers with the same null test.
 */
#include "app/Shutdown.h"

#include "app/FrameTimer.h"
#include "app/ProgramState.h"
#include "app/ProgramWindows.h"
#include "app/StateBits.h"
#include "data/Tables.h"
#include "platform/Hints.h"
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
#include "app/StartWindow.h"

#include <QApplication>

namespace {

// Skips a null window, so callers need no test of their own.
void HideAndDisable(QWidget* window)
{
    if (!window)
        return;
    window->hide();
    window->setEnabled(false);
}

} // namespace

void Shutdown()
{
    SetHintsEnabled(false);
    StopFrameTimer();
    // Options are saved first, while every window and table still exists.
    if (ATHomeWin)
        ATHomeWin->SaveOptions();
    HideAndDisable(ATHelpWin);
    HideAndDisable(ATAnimWin);
    HideAndDisable(ATShowWin);
    HideAndDisable(MapKey);
    // The map is hidden through its own HideMap rather than a plain hide.
    if (MapWin) {
        MapWin->HideMap();
        MapWin->setEnabled(false);
    }
    HideAndDisable(ATExplore);
    HideAndDisable(ATHomeWin);
    if (ATStartWin)
        ATStartWin->setEnabled(false);
    // Freeing starts only after every window has been hidden and disabled.
    if (MapWin)
        MapWin->FreeMapTiles();
    if (ATExplore)
        ATExplore->ReleaseExplore();
    // The tables and the two paths are cleared only when the home window exists.
    if (ATHomeWin) {
        FreeTables();
        ATHomeWin->FreeMiniMap();
        RegistryKeyPath.clear();
        PictureRoot.clear();
    }
    SingleInstanceMutex.Close();
    // QuitRequested is set after the quit request; the start window's handlers read it to stop
    // their own work.
    QCoreApplication::quit();
    QuitRequested = true;
}

void EnableAllWindows(bool enabled)
{
    // The intro animation and the start window are left out of this list.
    for (QWidget* window : std::initializer_list<QWidget*>{ATHelpWin, ATShowWin, MapKey, MapWin, ATExplore, ATHomeWin})
        if (window)
            window->setEnabled(enabled);
}

void HideAllWindows()
{
    // Info windows go first, then the map, then the explore and home windows last.
    for (QWidget* window : std::initializer_list<QWidget*>{ATHelpWin, ATAnimWin, ATStartWin, ATShowWin, MapKey})
        if (window)
            window->hide();
    if (MapWin)
        MapWin->HideMap();
    for (QWidget* window : std::initializer_list<QWidget*>{ATExplore, ATHomeWin})
        if (window)
            window->hide();
}
