#pragma once
// The about box.
#include "program/ProgramWindow.h"

class TATAboutBox : public ProgramWindow {
    Q_OBJECT
public:
    TATAboutBox();
};
