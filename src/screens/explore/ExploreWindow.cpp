#include "screens/explore/ExploreWindow.h"

#include "pictures/PictureCache.h"

TATExplore::TATExplore() : ProgramWindow("ATExplore")
{
    SetColours(WindowColour, Qt::white);
}

void TATExplore::ExploreSetUp()
{
    CreatePictureCache();
}

void TATExplore::ReleaseExplore()
{
    FreePictureCache();
}
