#pragma once
// The map key below the map: the mile scale and the current place's name.
#include "app/ProgramWindow.h"

class TMapKey : public ProgramWindow {
    Q_OBJECT
public:
    TMapKey();
    // Set-up from DeferredInit.
    void MapKeySetUp();
};
