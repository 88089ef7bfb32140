#include "screens/explore/ExploreWindow.h"

#include "app/ProgramState.h"
#include "app/ProgramWindows.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/Fonts.h"
#include "platform/SystemText.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/map/MapWindow.h"

#include <QKeyEvent>
#include <QPainter>

TATExplore::TATExplore() : ProgramWindow("ATExplore")
{
    SetColours(WindowColour, Qt::white);
    if (ScreenWidth > 0)
        setGeometry(0, 0, ScreenWidth, ScreenHeight);
}

void TATExplore::ExploreSetUp()
{
    CreatePictureCache();
}

void TATExplore::ReleaseExplore()
{
    FreePictureCache();
}

// The screen names the place it stands at; its views, steps and map come
// with the rest of the screen.
void TATExplore::paintEvent(QPaintEvent* event)
{
    ProgramWindow::paintEvent(event);
    if (ExplorePlace < 0 || ExplorePlace >= Tables.PlaceCount)
        return;
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(ProgramFont(FontFace::BookmanOldStyle, height() / 12, true));
    p.drawText(rect(), Qt::AlignCenter, FromSystemText(PlaceName(ExplorePlace)));
    p.setFont(ProgramFont(FontFace::MsSansSerif, height() / 40));
    p.drawText(rect().adjusted(0, height() / 5, 0, 0), Qt::AlignCenter, "Home: back to the control screen");
}

// Arriving at a place shows the map with the place's dot flashing.
void TATExplore::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    if (ExplorePlace >= 0 && ExplorePlace < Tables.PlaceCount && MapWin) {
        MapWin->MoveMapTo(ExplorePlace);
        MapWin->ShowMap();
    }
}

void TATExplore::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    if (MapWin)
        MapWin->HideMap();
}

void TATExplore::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_Escape) {
        ATHomeWin->show();
        hide();
        return;
    }
    ProgramWindow::keyPressEvent(event);
}
