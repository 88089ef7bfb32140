#include "app/DeferredInit.h"

#include "app/ProgramState.h"
#include "app/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/ExitDialog.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"

void DeferredInit()
{
    if (!FirstStart || QuitRequested)
        return;
    ATExplore->ExploreSetUp();
    if (QuitRequested)
        return;
    ATHomeWin->LoadMiniMap();
    if (QuitRequested)
        return;
    MapWin->MapSetUp();
    if (QuitRequested)
        return;
    MapKey->MapKeySetUp();
    if (QuitRequested)
        return;
    ATShowWin->ShowSetUp();
    if (QuitRequested)
        return;
    ExitInfoDlg->ExitSetUp();
    if (QuitRequested)
        return;
    FirstStart = false;
}
