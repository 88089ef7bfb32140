#pragma once
// The exit dialog.
#include "app/ProgramWindow.h"

class TExitInfoDlg : public ProgramWindow {
    Q_OBJECT
public:
    TExitInfoDlg();
    // Set-up from DeferredInit.
    void ExitSetUp();
};
