#include "screens/explore/ExploreWindow.h"

TATExplore::TATExplore() : ProgramWindow("ATExplore")
{
    SetColours(WindowColour, Qt::white);
}

void TATExplore::ExploreSetUp() {}

void TATExplore::ReleaseExplore() {}
