/*
 * Applies enable, hide and bring-to-front to the program's global window pointers, each loop
 * skipping pointers that are still null.
 */
#include "screens/AllWindows.h"

#include "program/ProgramWindows.h"
#include "program/ScreenStage.h"
#include "program/StartScreen.h"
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

#include <initializer_list>

void EnableAllWindows(bool enabled)
{
    for (QWidget* window : std::initializer_list<QWidget*>{ATHelpWin, ATShowWin, MapKey, MapWin, ATExplore, ATHomeWin})
        if (window)
            window->setEnabled(enabled);
}

void HideAllWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{ATHelpWin, ATAnimWin, ATStartWin, ATShowWin, MapKey})
        if (window)
            window->hide();
    // The map is hidden through HideMap rather than hide(), after the help, slideshow and key and
    // before the explore and control screens.
    if (MapWin)
        MapWin->HideMap();
    for (QWidget* window : std::initializer_list<QWidget*>{ATExplore, ATHomeWin})
        if (window)
            window->hide();
}

void BringToolWindowsToFront()
{
    // Only visible windows are raised, each through BringWindowToFront, so a later one in the list
    // ends in front of earlier ones of its own stage layer.
    for (QWidget* window :
         std::initializer_list<QWidget*>{ExitInfoDlg, MapWin, MapKey, ATHelpWin, ATAboutBox, UpgradeBox})
        if (window && window->isVisible())
            BringWindowToFront(window);
}
