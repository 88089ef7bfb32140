#pragma once
// The upgrade box, which advertises the larger edition.
#include "app/ProgramWindow.h"

class TUpgradeBox : public ProgramWindow {
    Q_OBJECT
public:
    TUpgradeBox();
};
