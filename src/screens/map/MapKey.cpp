#include "screens/map/MapKey.h"

TMapKey::TMapKey() : ProgramWindow("MapKey", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

void TMapKey::MapKeySetUp() {}
