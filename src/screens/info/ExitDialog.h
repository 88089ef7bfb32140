#pragma once
// The exit dialog: asked before the program ends.
#include "program/ProgramWindow.h"

#include <functional>

inline constexpr int ExitDialogExit = 1;
inline constexpr int ExitDialogCancel = 2;

class TExitInfoDlg : public ProgramWindow {
    Q_OBJECT
public:
    TExitInfoDlg();
    // Set-up from DeferredInit.
    void ExitSetUp();
    // Shows the dialog modally: ExitDialogExit or ExitDialogCancel.
    int ShowModal();

    // Test seam: answers the dialog instead of the user.
    static std::function<int()> Answer;
};
