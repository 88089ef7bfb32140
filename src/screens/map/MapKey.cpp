#include "screens/map/MapKey.h"

#include "app/EnvironmentCheck.h"
#include "app/ProgramState.h"

TMapKey::TMapKey() : ProgramWindow("MapKey", Qt::WindowStaysOnTopHint)
{
    SetColours(WindowColour, Qt::white);
}

// Below the map, over the explore screen's caption area.
void TMapKey::MapKeySetUp()
{
    if (QuitRequested)
        return;
    if (ScreenHeight == 0)
        EnvironmentCheck();
    const int W = ScreenWidth, H = ScreenHeight;
    const int top = H * 512 / 600;
    setGeometry(W * 104 / 800, top, W / 2, H - top);
}
