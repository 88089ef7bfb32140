#pragma once
// The help window.
#include "program/ProgramWindow.h"

class TATHelpWin : public ProgramWindow {
    Q_OBJECT
public:
    TATHelpWin();
    // Shown by the start-up hand-over unless the user turned it off.
    void ShowAtStartUp();
};
