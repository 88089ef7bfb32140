#pragma once
// The full-screen slideshow.
#include "program/ProgramWindow.h"

class TATShowWin : public ProgramWindow {
    Q_OBJECT
public:
    TATShowWin();
    // Set-up from DeferredInit.
    void ShowSetUp();
};
