#pragma once
// The map window over the explore screen's picture area.
#include "app/ProgramWindow.h"

class TMapWin : public ProgramWindow {
    Q_OBJECT
public:
    TMapWin();
    // Set-up from DeferredInit.
    void MapSetUp();
    // Hides the map and its key.
    void HideMap();
    void FreeMapTiles();
};
