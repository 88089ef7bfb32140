#pragma once
// The about box.
#include "app/ProgramWindow.h"

class TATAboutBox : public ProgramWindow {
    Q_OBJECT
public:
    TATAboutBox();
};
