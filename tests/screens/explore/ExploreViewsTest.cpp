/*
 * Tests what the explore window shows at a place: the map and view tabs on arrival, the order of
 * next-view commands, and the scrolling tab strip with its repeat timer. It also covers the tabs
 * of a found set, landscape and upright views with their captions, the timers that fetch and show
 * the first view, and the return from the home window. Timers are WindowTimer objects found by
 * name and fired by hand, so intervals and enabled states are checked without waiting. Picture
 * loads are held back with StalledFile or a removed file, and are awaited with WaitForDecoder or
 * PollUntil.
 */
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/BackgroundOpener.h"
#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/explore/ViewTabStrip.h"
#include "screens/map/MapWindow.h"
#include "support/PollUntil.h"
#include "support/StalledFile.h"

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <QTextBlock>

namespace {

class ExploreViewsTest : public ExploreFixture {
protected:
    void SetUp() override { StartWith(Region()); }
    // These helpers find named child widgets and read a tab's visibility and top edge from the tab
    // strip.
    WindowTimer* Timer(const char* name) { return ATExplore->findChild<WindowTimer*>(name); }
    CaptionBox* Caption(const char* name) { return ATExplore->findChild<CaptionBox*>(name); }
    bool TabShown(int i) { return ATExplore->Tabs()->Tab(i)->isVisible(); }
    int TabTop(int i) { return ATExplore->Tabs()->Tab(i)->y(); }
};

TEST_F(ExploreViewsTest, ArrivalShowsTheMapAndTheTabsOfThePlace)
{
    GoTo(4);
    EXPECT_TRUE(MapWin->isVisible());
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_EQ(ATExplore->TabViewCount(), 2);
    EXPECT_TRUE(TabShown(1));
    EXPECT_TRUE(TabShown(2));
    EXPECT_FALSE(TabShown(3));
    // Place 4's two views both fit in the strip, so the scroll-down button is off.
    EXPECT_FALSE(ATExplore->Tabs()->EyeDownButton()->isEnabled());
    // No picture on arrival: the first view is fetched after the full delay.
    EXPECT_TRUE(Timer("ToCacheTimer")->Enabled());
    EXPECT_EQ(Timer("ToCacheTimer")->Interval(), 6000);
    // ToViewTimer stays off after a fresh arrival, so no view appears without a command.
    EXPECT_FALSE(Timer("ToViewTimer")->Enabled());
}

TEST_F(ExploreViewsTest, NextViewCyclesMapViewsMap)
{
    GoTo(4);
    const int first = FirstViewOf(4);
    const struct {
        int tab, view;
        bool map;
    } expected[] = {{1, first, false}, {2, first + 1, false}, {0, first + 1, true}, {1, first, false}};
    for (const auto& e : expected) {
        ATExplore->NextPButtonClick();
        EXPECT_EQ(ATExplore->CurrentTab(), e.tab);
        EXPECT_EQ(ATExplore->CurrentView(), e.view);
        EXPECT_EQ(MapWin->isVisible(), e.map);
    }
}

TEST_F(ExploreViewsTest, ALetterKeyShowsTheNextView)
{
    GoTo(4);
    // X shows the next view, and Space and Return go on to tab 2 and then the map. A digit picks
    // that tab, and 0 picks the map.
    Key(Qt::Key_X);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    Key(Qt::Key_2);
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    Key(Qt::Key_0);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
}

TEST_F(ExploreViewsTest, SelectedTabStandsOut)
{
    GoTo(4);
    ATExplore->TabBtnClick(2);
    QPushButton* selected = ATExplore->Tabs()->Tab(2);
    // The selected tab is 2 pixels wider than the others' 28, with blue text. A tab that loses the
    // selection goes back to 28 and black.
    EXPECT_EQ(selected->width(), 30);
    EXPECT_EQ(selected->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    ATExplore->TabBtnClick(1);
    EXPECT_EQ(selected->width(), 28);
    EXPECT_EQ(selected->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(ExploreViewsTest, TabsScrollByOneAtTheEdgeAndJumpFurther)
{
    GoTo(0);
    // Place 0 has 30 views, more than the 24 that fit at 800 x 600, so tabs 25 to 30 start hidden.
    EXPECT_EQ(ATExplore->TabViewCount(), 30);
    EXPECT_TRUE(ATExplore->Tabs()->EyeDownButton()->isEnabled());
    EXPECT_TRUE(TabShown(24));
    EXPECT_FALSE(TabShown(25));

    ATExplore->TabBtnClick(24);
    // Next from the bottom tab scrolls the strip by one: tab 2 moves to the top at 28, and tab 25
    // sits at 28 + 23 x 16 = 396.
    ATExplore->NextPButtonClick();
    EXPECT_EQ(ATExplore->CurrentTab(), 25);
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 2);
    EXPECT_FALSE(TabShown(1));
    EXPECT_EQ(TabTop(25), 23 * 16 + 28);
    EXPECT_EQ(TabTop(2), 28);

    // Tab 1 is one above the window, so the strip scrolls back by one.
    ATExplore->ShowViewTab(1);
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 1);
    EXPECT_FALSE(TabShown(25));

    // Far below the window: the tab becomes the bottom one.
    ATExplore->ShowViewTab(30);
    // With tab 30 at the bottom, the first visible tab is 30 - 24 + 1 = 7.
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 7);
    EXPECT_EQ(TabTop(30), 23 * 16 + 28);
    EXPECT_FALSE(TabShown(6));
    EXPECT_TRUE(TabShown(7));
    // Far above: the tab becomes the top one.
    ATExplore->ShowViewTab(3);
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 3);
    EXPECT_EQ(TabTop(3), 28);
    EXPECT_TRUE(TabShown(26));
    EXPECT_FALSE(TabShown(27));

    // PageDown and PageUp scroll by one tab each, from 3 to 4 and then down to 2.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 4);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 2);
}

TEST_F(ExploreViewsTest, ScrollButtonsRepeatAfter320AndThenEvery80)
{
    GoTo(0);
    // A press scrolls once straight away. The repeat then waits 320 ms before its first firing and
    // speeds up to 80 ms.
    ATExplore->Tabs()->EyeDownButtonMouseDown();
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 2);
    WindowTimer* repeat = ATExplore->findChild<WindowTimer*>("DownTimer");
    EXPECT_TRUE(repeat->Enabled());
    EXPECT_EQ(repeat->Interval(), 320);
    // Ten firings would pass the end, but the first visible tab stays at 7, as computed above.
    for (int i = 0; i < 10; ++i)
        repeat->Fire();
    EXPECT_EQ(repeat->Interval(), 80);
    // The strip stops when the last tab is at the bottom.
    EXPECT_EQ(ATExplore->FirstVisibleTab(), 7);
}

TEST_F(ExploreViewsTest, FoundSetTabsAreNumberedWithoutGaps)
{
    for (int n : {3, 10, 27})
        ViewAt(FirstViewOf(0) + n).CategoryMaskA |= 0x1000;
    ASSERT_GT(FindCategories(0x1000, 0), 0);
    ExplorePlace = 0;
    ExploreMode = ModeAfresh;
    ExploreWithinSet = true;
    ATExplore->show();
    EXPECT_EQ(ATExplore->TabViewCount(), 3);
    EXPECT_TRUE(TabShown(3));
    EXPECT_FALSE(TabShown(4));
    const int first = FirstViewOf(0);
    EXPECT_EQ(ATExplore->FoundViews(), (std::vector<int>{first + 3, first + 10, first + 27}));
    ATExplore->ShowViewTab(3);
    EXPECT_EQ(ATExplore->CurrentView(), first + 27);
    ATExplore->NextPButtonClick();
    // Next from the last found view goes to the map.
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
}

TEST_F(ExploreViewsTest, UprightViewsStandBesideTheirCaption)
{
    GoTo(2);
    auto* lan = ATExplore->findChild<StretchedPicture*>("LanPicture");
    auto* port = ATExplore->findChild<StretchedPicture*>("PortPicture");
    ATExplore->ShowViewTab(1);
    EXPECT_TRUE(port->isVisible());
    EXPECT_FALSE(lan->isVisible());
    // View 0 of place 2 is upright, at 400 x 600, and shows in PortPicture. Its caption beside it
    // puts the label with a comma, the title, a blank line and the caption on separate lines.
    EXPECT_EQ(port->Picture().size(), QSize(400, 600));
    EXPECT_TRUE(Caption("PortCap")->isVisible());
    EXPECT_FALSE(Caption("LanCap")->isVisible());
    EXPECT_FALSE(Caption("LanCap")->isEnabled());
    EXPECT_EQ(Caption("PortCap")->toPlainText(), "Place02,\nView 0\n\nCaption of Place02 0");

    ATExplore->ShowViewTab(2);
    EXPECT_TRUE(lan->isVisible());
    EXPECT_FALSE(port->isVisible());
    EXPECT_EQ(lan->Picture().size(), QSize(768, 512));
    CaptionBox* box = Caption("LanCap");
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(Caption("PortCap")->isVisible());
    // A landscape view puts label and title in one bold, centred first paragraph, with the caption
    // in normal weight below.
    EXPECT_EQ(box->toPlainText(), "Place02, View 1\nCaption of Place02 1");
    const QTextBlock header = box->document()->firstBlock();
    EXPECT_EQ(header.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(header.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(header.next().begin().fragment().charFormat().fontWeight(), QFont::Normal);
    // The view after the last is fetched at once, ready for the next-view command.
    EXPECT_TRUE(PictureCache()->heldView[0] == FirstViewOf(2) || PictureCache()->heldView[1] == FirstViewOf(2));
}

TEST_F(ExploreViewsTest, ViewFollowsByItselfAfterTheInterval)
{
    ExplorePlace = 4;
    ExploreMode = ModeViewFollows;
    ATExplore->ArriveAtPlace(4);
    // In ModeViewFollows the fetch comes after 2000 and the view is shown after 6000.
    EXPECT_EQ(Timer("ToCacheTimer")->Interval(), 2000);
    EXPECT_TRUE(Timer("ToViewTimer")->Enabled());
    EXPECT_EQ(Timer("ToViewTimer")->Interval(), 6000);

    // Slow storage keeps the picture loading until the file is released.
    const std::filesystem::path picture = DataFilePath(ViewPicturePath(FirstViewOf(4)));
    std::ifstream in(picture, std::ios::binary);
    // StalledFile takes the picture's bytes, read just before, and keeps the load under way until
    // Release.
    StalledFile file(picture, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    in.close();

    Timer("ToCacheTimer")->Fire();
    EXPECT_FALSE(Timer("ToCacheTimer")->Enabled());
    ASSERT_EQ(PictureCache()->loadingView.load(), FirstViewOf(4));
    // Still loading when the interval is up: it looks again in 500 ms.
    Timer("ToViewTimer")->Fire();
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_TRUE(Timer("ToViewTimer")->Enabled());
    EXPECT_EQ(Timer("ToViewTimer")->Interval(), 500);
    file.Release();
    WaitForDecoder();
    // Once the decode has ended, the next firing shows tab 1 and stops the timer.
    Timer("ToViewTimer")->Fire();
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_FALSE(Timer("ToViewTimer")->Enabled());
}

// The arrival prefetch waits for a load still under way, as its sibling
// timers do, rather than replacing it.
TEST_F(ExploreViewsTest, ArrivalPrefetchLooksAgainWhileAPictureLoads)
{
    ExplorePlace = 4;
    ExploreMode = ModeStepping;
    ATExplore->ArriveAtPlace(4);
    // A failed load not yet reported keeps the decoder busy.
    const int busy = FirstViewOf(7);
    const std::filesystem::path picture = DataFilePath(ViewPicturePath(busy));
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(picture);
    PrefetchView(busy);
    // The timer must not be fired before DecodeRunning turns false, which PollUntil waits for.
    ASSERT_TRUE(PollUntil([] { return !DecodeRunning(); })) << "the failed load never ended";

    Timer("ToCacheTimer")->Fire();
    // The timer stays on at 500 ms, and loadingView still names the failed view, not the arrival's
    // view.
    EXPECT_TRUE(Timer("ToCacheTimer")->Enabled());
    EXPECT_EQ(Timer("ToCacheTimer")->Interval(), 500);
    EXPECT_EQ(PictureCache()->loadingView.load(), busy);

    // The failure is reported through a message box. The responder writes the bytes back and
    // answers retry, so the retried load can find the file.
    SetMessageBoxResponder([&](const MessageBoxRequest&) {
        std::ofstream(picture, std::ios::binary) << bytes;
        return BoxRetry;
    });
    WaitForDecoder();
    Timer("ToCacheTimer")->Fire();
    EXPECT_FALSE(Timer("ToCacheTimer")->Enabled());
    // The arrival's view is asked for; its decode may already have ended.
    const int arrival = FirstViewOf(4);
    EXPECT_TRUE(PictureCache()->heldView[0] == arrival || PictureCache()->heldView[1] == arrival);
}

TEST_F(ExploreViewsTest, HomeAndBackBringTheSameViewUnlessTheFoundSetChanged)
{
    GoTo(4);
    ATExplore->ShowViewTab(2);
    Key(Qt::Key_Home);
    // Home hides the explore window and the map, and saves the view for the return.
    EXPECT_FALSE(ATExplore->isVisible());
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_EQ(ExploreMode, ModeSavedView);
    ATHomeWin->IconImageClick();
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_EQ(ExploreMode, ModeViewFollows);

    // Going home by the icon and then changing the found set with FindYears makes the return start
    // afresh, on the map at tab 0.
    ATExplore->IconImageClick();
    ASSERT_GT(FindYears(1000, 1100), 0);
    ATHomeWin->IconImageClick();
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_TRUE(MapWin->isVisible());
}

} // namespace
