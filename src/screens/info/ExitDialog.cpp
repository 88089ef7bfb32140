#include "screens/info/ExitDialog.h"

TExitInfoDlg::TExitInfoDlg() : ProgramWindow("ExitInfoDlg", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

void TExitInfoDlg::ExitSetUp() {}
