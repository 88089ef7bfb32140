#pragma once
// The start window as the screens see it: the intro animation lies over it
// and passes the user's click down to it.
#include "program/ProgramWindow.h"

class StartScreen : public ProgramWindow {
    Q_OBJECT
public:
    using ProgramWindow::ProgramWindow;

    virtual void FormClick() = 0;
};
