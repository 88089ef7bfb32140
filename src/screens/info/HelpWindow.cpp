#include "screens/info/HelpWindow.h"

TATHelpWin::TATHelpWin() : ProgramWindow("ATHelpWin", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

// The help text comes with its own window; until then nothing is shown.
void TATHelpWin::ShowAtStartUp() {}
