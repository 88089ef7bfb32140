#pragma once
// The upgrade box, which advertises the larger edition.
#include "program/ProgramWindow.h"

#include <functional>

class TUpgradeBox : public ProgramWindow {
    Q_OBJECT
public:
    TUpgradeBox();
    // Shows the box modally until OK; returns 1.
    int ShowModal();
    // Test seam: answers the box instead of the user.
    static std::function<int()> Answer;
};
