/*
 * Runs the windows' own set-ups one after another and stops as soon as a step sets QuitRequested.
 * Only a run that gets through every step clears FirstStart and asks for a layout dump.
 */
#include "app/DeferredInit.h"

#include "app/LayoutDump.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/ExitDialog.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowWindow.h"

#include <functional>

void DeferredInit()
{
    // A quit that is already pending skips every step, and FirstStart then stays set.
    if (!FirstStart || QuitRequested)
        return;
    // In order; a step that ends the program ends the set-up.
    const std::function<void()> steps[] = {
        [] { ATExplore->ExploreSetUp(); }, [] { ATHomeWin->LoadMiniMap(); }, [] { MapWin->MapSetUp(); },
        [] { MapKey->MapKeySetUp(); },     [] { ATShowWin->ShowSetUp(); },   [] { ExitInfoDlg->ExitSetUp(); },
    };
    for (const auto& step : steps) {
        step();
        if (QuitRequested)
            return;
    }
    FirstStart = false;
    RequestLayoutDump();
}
