/*
 * Releases the screens in the same order as Shutdown, without the hints, the timer, the mutex or
 * the quit, and with one more step: the scaled photograph is released before the tables.
 * WindowCreation registers it with SetScreenRelease.
 */
#include "app/ShutdownSequence.h"

#include "data/Tables.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/ScaledPhotograph.h"
#include "program/StartScreen.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/IntroAnimation.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"

namespace {

void HideAndDisable(QWidget* window)
{
    if (!window)
        return;
    window->hide();
    window->setEnabled(false);
}

} // namespace

// Each window pointer is tested first, so this can run with any of them absent.
void ReleaseScreens()
{
    if (ATHomeWin)
        ATHomeWin->SaveOptions();
    HideAndDisable(ATHelpWin);
    HideAndDisable(ATAnimWin);
    HideAndDisable(ATShowWin);
    HideAndDisable(MapKey);
    if (MapWin) {
        MapWin->HideMap();
        MapWin->setEnabled(false);
    }
    HideAndDisable(ATExplore);
    HideAndDisable(ATHomeWin);
    if (ATStartWin)
        ATStartWin->setEnabled(false);
    if (MapWin)
        MapWin->FreeMapTiles();
    if (ATExplore)
        ATExplore->ReleaseExplore();
    // Released before the tables are freed.
    ReleaseScaledPhotograph();
    if (ATHomeWin) {
        FreeTables();
        ATHomeWin->FreeMiniMap();
        RegistryKeyPath.clear();
        PictureRoot.clear();
    }
}
