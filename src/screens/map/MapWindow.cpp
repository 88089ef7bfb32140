#include "screens/map/MapWindow.h"

#include "app/ProgramWindows.h"
#include "screens/map/MapKey.h"

TMapWin::TMapWin() : ProgramWindow("MapWin", Qt::WindowStaysOnTopHint)
{
    SetColours(QColor(175, 216, 206), Qt::black);
}

void TMapWin::MapSetUp() {}

void TMapWin::HideMap()
{
    hide();
    if (MapKey)
        MapKey->hide();
}

void TMapWin::FreeMapTiles() {}
