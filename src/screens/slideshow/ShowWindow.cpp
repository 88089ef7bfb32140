#include "screens/slideshow/ShowWindow.h"

TATShowWin::TATShowWin() : ProgramWindow("ATShowWin")
{
    SetColours(WindowColour, Qt::white);
}

void TATShowWin::ShowSetUp() {}
