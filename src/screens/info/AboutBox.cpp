#include "screens/info/AboutBox.h"

TATAboutBox::TATAboutBox() : ProgramWindow("ATAboutBox", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}
