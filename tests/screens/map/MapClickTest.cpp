#include "support/RealInput.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "platform/Hints.h"
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/UpgradeBox.h"
#include "screens/map/MapWindow.h"
#include "support/TestRegion.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

// Place 23 stands alone at (1500, 2500), far from the other places.
class MapClickTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        std::vector<PlacePoint> points = StaggeredPoints(23);
        points.push_back({1500, 2500});
        RegionDescription region = PointRegion(points, 3000, 3000);
        region.places[23].views[0].maskA |= 0x1000;
        region.places[22].views[0].maskA |= 0x1000;
        StartWith(region);
        TUpgradeBox::Answer = [this] {
            ++upgradeBoxes;
            return 1;
        };
        GoTo(22);
    }
    void TearDown() override
    {
        TUpgradeBox::Answer = nullptr;
        ExploreFixture::TearDown();
    }
    void ClickOnMapAt(int x, int y)
    {
        MapWin->SetClickPoint(QPoint(x - MapWin->HorizontalPosition(), y - MapWin->VerticalPosition()));
        MapWin->FormClick();
    }
    // A point of the map, in the window that holds it.
    static QPoint OnScreen(int x, int y)
    {
        return MapWin->mapTo(MapWin->window(), QPoint(x - MapWin->HorizontalPosition(), y - MapWin->VerticalPosition()));
    }
    static QWindow* Window() { return MapWin->window()->windowHandle(); }
    int upgradeBoxes = 0;
};

TEST_F(MapClickTest, AClickWithin150PixelsGoesToThePlace)
{
    ClickOnMapAt(1650, 2500);
    EXPECT_EQ(ExplorePlace, 23);
    EXPECT_EQ(upgradeBoxes, 0);
    EXPECT_FALSE(MapWin->ClickPending());
    EXPECT_EQ(ATExplore->HistoryCount(), 1);
    EXPECT_EQ(MapWin->FlashPlace(), 23);
}

TEST_F(MapClickTest, TheUpgradeBoxComesUpFarFromEveryPlaceAndOKClosesIt)
{
    TUpgradeBox::Answer = nullptr;
    bool shown = false, flag = false;
    QTimer::singleShot(0, [&] {
        shown = UpgradeBox->isVisible();
        flag = UpgradeShowing;
        QTest::mouseClick(UpgradeBox->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    ClickOnMapAt(2900, 200);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(UpgradeBox->isVisible());
    EXPECT_FALSE(UpgradeShowing);
    EXPECT_EQ(ExplorePlace, 22);
}

// The box tells what this edition holds: the figures of the tables loaded.
TEST_F(MapClickTest, TheUpgradeBoxCountsThePhotographsAndPlacesLoaded)
{
    TUpgradeBox::Answer = nullptr;
    QPoint far(-1, -1);
    const QSize client = MapWin->ClientSize();
    for (int y = 10; y < client.height() && far.x() < 0; y += 20)
        for (int x = 10; x < client.width() && far.x() < 0; x += 20)
            if (NearestPlace(x + MapWin->HorizontalPosition(), y + MapWin->VerticalPosition(), 150) == -1)
                far = QPoint(x, y);
    ASSERT_GE(far.x(), 0);
    QString contents;
    QTimer::singleShot(0, [&] {
        contents = UpgradeBox->findChild<QLabel*>("StaticText1")->text();
        QTest::mouseClick(UpgradeBox->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    QTest::mouseClick(MapWin, Qt::LeftButton, {}, far);
    // The region's 24 places hold 50 views in all.
    EXPECT_EQ(contents, "This edition contains 50 photographs of 24 places.");
    EXPECT_EQ(EditionContents(1, 1), "This edition contains 1 photograph of 1 place.");
}

TEST_F(MapClickTest, AClick151PixelsAwayShowsTheUpgradeBox)
{
    ClickOnMapAt(1651, 2500);
    EXPECT_EQ(ExplorePlace, 22);
    EXPECT_EQ(upgradeBoxes, 1);
    EXPECT_FALSE(MapWin->ClickPending());
}

TEST_F(MapClickTest, InTheFoundSetOnlyItsPlacesCount)
{
    ASSERT_EQ(FindCategories(0x1000, 0), 2);
    ATExplore->hide();
    ExploreWithinSet = true;
    ATExplore->show();
    // Place 20 at (128, 1300) is outside the set and over 150 pixels from
    // place 22 at (328, 1420).
    ClickOnMapAt(PlaceAt(20).X, PlaceAt(20).Y);
    EXPECT_EQ(ExplorePlace, 22);
    EXPECT_EQ(upgradeBoxes, 1);
}

TEST_F(MapClickTest, ADoubleClickShowsThePlacesFirstView)
{
    MapWin->SetClickPoint(QPoint(1600 - MapWin->HorizontalPosition(), 2450 - MapWin->VerticalPosition()));
    MapWin->FormClick();
    MapWin->FormDblClick();
    EXPECT_EQ(ExplorePlace, 23);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
}

// The release that ends a double click comes to the picture that replaced
// the map; the next click on the map is a click all the same.
TEST_F(MapClickTest, AClickAfterADoubleClickThatShowedAViewIsAClick)
{
    ASSERT_TRUE(ActivateWindow(ATExplore));
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, OnScreen(PlaceAt(22).X, PlaceAt(22).Y));
    ASSERT_EQ(ATExplore->CurrentTab(), 1);
    QTest::keyClick(Window(), Qt::Key_0);
    ASSERT_TRUE(MapWin->isVisible());
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnScreen(PlaceAt(20).X, PlaceAt(20).Y));
    EXPECT_EQ(ExplorePlace, 20);
    // Far from every place one click brings the upgrade box.
    ATExplore->hide();
    GoTo(23);
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, OnScreen(PlaceAt(23).X, PlaceAt(23).Y));
    ASSERT_EQ(ATExplore->CurrentTab(), 1);
    QTest::keyClick(Window(), Qt::Key_0);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnScreen(1500, 2660));
    EXPECT_EQ(upgradeBoxes, 1);
}

// A click on the map does not stop the hints of the explore screen's buttons.
TEST_F(MapClickTest, ButtonsShowTheirHintsAfterAClickOnTheMap)
{
    ASSERT_TRUE(ActivateWindow(ATExplore));
    SetHintsEnabled(true);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnScreen(PlaceAt(20).X, PlaceAt(20).Y));
    ASSERT_EQ(ExplorePlace, 20);
    QPushButton* back = Button("BackButton");
    const QPoint centre = back->mapTo(back->window(), back->rect().center());
    // The hint is placed at the pointer, which the offscreen screen keeps only when told.
    QCursor::setPos(back->window()->mapToGlobal(centre));
    QTest::mouseMove(Window(), centre + QPoint(1, 0));
    QTest::mouseMove(Window(), centre);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), "Step back (Delete key)");
}

TEST_F(MapClickTest, HintsNameAPlaceOnceAndOfferTheUpgradeFarAway)
{
    ClickOnMapAt(1500, 2500);
    const QPoint at(1500 - MapWin->HorizontalPosition(), 2500 - MapWin->VerticalPosition());
    const TMapWin::Hint first = MapWin->MapHint(at + QPoint(3, 4));
    EXPECT_TRUE(first.show);
    EXPECT_EQ(first.text, "Place23");
    EXPECT_FALSE(MapWin->MapHint(at + QPoint(3, 4)).show);
    // Off the place but near it: nothing.
    EXPECT_FALSE(MapWin->MapHint(at + QPoint(100, 0)).show);
    const TMapWin::Hint far = MapWin->MapHint(at + QPoint(160, 0));
    EXPECT_TRUE(far.show);
    EXPECT_EQ(far.text, "Click for upgrade details");
    EXPECT_TRUE(MapWin->MapHint(at + QPoint(160, 0)).show);
    EXPECT_EQ(MapWin->MapHint(at).text, "Place23");
}

} // namespace
