#include "screens/info/UpgradeBox.h"

TUpgradeBox::TUpgradeBox() : ProgramWindow("UpgradeBox", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}
