// The map covers the places outside the found set exactly while the
// explore screen moves within it, on every arrival, whether or not the map
// scrolls: found by a search and a click on the mini map, left by Go To.
#include "support/RealInput.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

enum Tab { GoToTab = 0, SearchTab = 1 };

// Places 4 at (500, 340) and 8 at (407, 580) have a castle; places 3 at
// (400, 280) and 5 at (107, 400) have none. All four lie in the map's
// first window, 0 to 751 by 0 to 495, so no arrival among them scrolls.
class MapFoundSetMarksTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        RegionDescription region = Region();
        region.places[4].views[0].caption = "The castle keep";
        region.places[8].views[0].caption = "A ruined castle";
        StartWith(region);
        ATHomeWin->show();
        ASSERT_TRUE(ActivateWindow(ATHomeWin));
        tabs = ATHomeWin->findChild<QTabWidget*>("HomeTabs")->tabBar();
    }
    void ClickTab(int tab) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); }
    // A search for "castle", then a click on the mini map at place 4.
    void ExploreTheCastles()
    {
        ClickTab(SearchTab);
        auto* text = ATHomeWin->findChild<QLineEdit*>("FText0");
        QTest::mouseClick(text, Qt::LeftButton);
        QTest::keyClicks(text, "castle");
        QTest::keyClick(text, Qt::Key_Return);
        ASSERT_EQ(LastSearchCount, 2);
        QTest::mouseClick(ATHomeWin->MiniMap(), Qt::LeftButton, {},
                          ATHomeWin->MiniMapPixel(PlaceAt(4).X, PlaceAt(4).Y));
        ASSERT_TRUE(ATExplore->isVisible());
        ASSERT_TRUE(ExploreWithinSet);
        ASSERT_EQ(ExplorePlace, 4);
    }
    // Home, then Go To a place by its name.
    void GoToByName(const char* name)
    {
        QTest::keyClick(ATExplore, Qt::Key_Home);
        ASSERT_TRUE(ATHomeWin->isVisible());
        ClickTab(GoToTab);
        QLineEdit* edit = ATHomeWin->GoTo()->Edit();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(ATExplore->isVisible());
    }
    bool Masked(int place) const
    {
        return MapWin->Canvas().pixelColor(PlaceAt(place).X - MapWin->HorizontalPosition(),
                                           PlaceAt(place).Y - MapWin->VerticalPosition()) == MaskColour;
    }
    QPoint ScrollPosition() const { return {MapWin->HorizontalPosition(), MapWin->VerticalPosition()}; }
    void ClickWithinSet()
    {
        auto* box = ATExplore->findChild<QCheckBox*>("WithinSet");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    QTabBar* tabs = nullptr;
};

TEST_F(MapFoundSetMarksTest, ArrivingInTheSetCoversThePlacesOutsideIt)
{
    ExploreTheCastles();
    EXPECT_EQ(ScrollPosition(), QPoint(0, 0));
    EXPECT_TRUE(Masked(3));
    EXPECT_TRUE(Masked(5));
    EXPECT_FALSE(Masked(4));
    EXPECT_FALSE(Masked(8));
}

TEST_F(MapFoundSetMarksTest, GoingToAPlaceOutsideTheSetUncoversTheMap)
{
    ExploreTheCastles();
    // Off and on again: the box draws the marks whatever the arrival did.
    ClickWithinSet();
    ClickWithinSet();
    ASSERT_TRUE(ExploreWithinSet);
    ASSERT_TRUE(Masked(3));
    const QPoint scrolled = ScrollPosition();

    GoToByName("Place03");
    ASSERT_EQ(ExplorePlace, 3);
    ASSERT_FALSE(ExploreWithinSet);
    EXPECT_EQ(ScrollPosition(), scrolled) << "the map stays put";
    EXPECT_FALSE(Masked(3));
    EXPECT_FALSE(Masked(5));
    EXPECT_EQ(MapWin->FlashPlace(), 3);
}

} // namespace
