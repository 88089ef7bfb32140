/*
 * Tests the home control window through a program fixture. Each test calls Start to open the
 * control screen at a chosen size, drives the window's handlers and its named child widgets, then
 * checks shared program state such as ExplorePlace, ExploreMode, ExploreWithinSet and
 * QuitRequested. Parameterised suites cover the layout at two screen sizes, which Go To texts
 * match a place or beep, and how the current tab and the found-set generations decide whether a
 * mini map click explores within the found set. Mini map checks read canvas pixels at the point
 * MiniMapPixel gives for a place, so they depend on that conversion matching the drawing.
 */
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "platform/Beep.h"
#include "program/ProgramState.h"
#include "program/ProgramWindow.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/ExitPath.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/ExitDialog.h"
#include "support/Clicks.h"
#include "support/ProgramFixture.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

class HomeWindowTest : public ProgramFixture {
protected:
    // Opens the control screen and resets the state the tests read. ExploreMode starts at 5, so a
    // later check for 0 shows that the handler under test wrote it. ExitReturnScreen starts at -1
    // and the marks are cleared, so every test begins from the same mini map.
    void Start(int width = 800, int height = 600)
    {
        StartControlScreen(width, height);
        // ASSERT inside a void helper only returns from Start, so a failed start still lets the
        // calling test body run.
        ASSERT_FALSE(QuitRequested);
        ExploreMode = 5;
        ExitReturnScreen = -1;
        ATHomeWin->ClearMarks();
    }
    // Clears the exit dialog's answer hook so that a lambda set by one test cannot answer the
    // dialog in a later one.
    ~HomeWindowTest() override { TExitInfoDlg::Answer = nullptr; }

    template <typename T>
    T* Child(const char* name)
    {
        // A missing name records a failure naming the widget but still returns null, so the
        // caller's dereference can then crash the test.
        T* child = ATHomeWin->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QColor MiniMapColourAt(int place)
    {
        // Converts the place's map coordinates with the window's own conversion and reads that
        // pixel from the canvas.
        return ATHomeWin->MiniMap()->Canvas().pixelColor(ATHomeWin->MiniMapPixel(PlaceAt(place).X, PlaceAt(place).Y));
    }
    // The tests below check the highlight straight after this call, so they rely on the text
    // change being handled at once, without running the event loop.
    void Type(const char* text) { ATHomeWin->GoTo()->Edit()->setText(text); }
};

// Expected geometry for one screen size. Only the close button's left edge and width are compared,
// so its top and height are left 0.
struct LayoutCase {
    int W, H;
    QRect miniMap, homeTabs, closeBtn, iconImage;
    int titleFont;
};

class HomeLayout : public HomeWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

// L = W x 356 / 800, M = W x 384 / 800, T = W x 66 / 800; tabs 5T + 5 wide,
// H x 460 / 600 high at (W x 12 / 800, H x 64 / 600).
TEST_P(HomeLayout, ScalesTheDesign)
{
    const LayoutCase& c = GetParam();
    Start(c.W, c.H);
    EXPECT_EQ(ATHomeWin->geometry(), QRect(0, 0, c.W, c.H));
    EXPECT_EQ(ATHomeWin->MiniMap()->geometry(), c.miniMap);
    EXPECT_EQ(Child<QTabWidget>("HomeTabs")->geometry(), c.homeTabs);
    EXPECT_EQ(Child<QPushButton>("CloseBtn")->geometry().left(), c.closeBtn.left());
    EXPECT_EQ(Child<QPushButton>("CloseBtn")->width(), c.closeBtn.width());
    EXPECT_EQ(Child<QWidget>("IconImage")->geometry(), c.iconImage);
    EXPECT_EQ(Child<QWidget>("ProdTitle")->findChild<QLabel*>()->font().pixelSize(), c.titleFont);
    // The bitmap stays 384 x 600 at every screen size; only its drawing is scaled.
    EXPECT_EQ(MiniMapBitmap.size(), QSize(384, 600));
    EXPECT_EQ(Child<QTabWidget>("HomeTabs")->currentIndex(), 0) << "Go To comes first";
}

// The values truncate. For 1024 x 768: L = 455.68 gives 455, M = 491.52 gives 491, T = 84.48 gives
// 84, tabs 5 x 84 + 5 = 425 wide and 588.8 gives 588 high, at (15.36, 81.92) giving (15, 81).
INSTANTIATE_TEST_SUITE_P(
    Screens, HomeLayout,
    ::testing::Values(LayoutCase{800, 600, {356, 0, 384, 600}, {12, 64, 335, 460}, {740, 0, 60, 0}, {12, 552, 68, 36}, 21},
                      LayoutCase{1024, 768, {455, 0, 491, 768}, {15, 81, 425, 588}, {946, 0, 78, 0}, {15, 720, 68, 36}, 27}));

TEST_F(HomeWindowTest, GoToControlsFollowTheSheetRule)
{
    Start();
    // Sheet 327 x 430; m = 14, d = 15, e = 7.
    EXPECT_EQ(Child<QWidget>("StartImage")->geometry(), QRect(14, 14, 34, 75));
    EXPECT_EQ(Child<QLabel>("Label1")->pos(), QPoint(76, 15));
    // The button's right edge 238 + 75 = 313 and bottom 391 + 25 = 416 lie m = 14 inside the 327 x
    // 430 sheet. The Go To list also ends at 14 + 299 = 313.
    EXPECT_EQ(Child<QPushButton>("GoButton")->geometry(), QRect(238, 391, 75, 25));
    EXPECT_EQ(ATHomeWin->GoTo()->geometry(), QRect(14, 128, 299, 260));
}

TEST_F(HomeWindowTest, TypingANameCirclesItsPlaceAndTypingOnErasesTheCircle)
{
    Start();
    // Read before any highlight, so the test can check that erasing the circle restores this exact
    // colour.
    const QColor background = MiniMapColourAt(5);
    Type("place05");
    EXPECT_EQ(ATHomeWin->HighlightedPlace(), 5);
    EXPECT_EQ(MiniMapColourAt(5), LightYellow);
    // One extra character makes the text match no place, so the highlight drops to -1.
    Type("place05x");
    EXPECT_EQ(ATHomeWin->HighlightedPlace(), -1);
    EXPECT_EQ(MiniMapColourAt(5), background);
}

struct GoCase {
    const char* text;
    int place; // -1: a beep, and nowhere to go
};

class GoToMatching : public HomeWindowTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoToMatching, GoExploresTheMatchOrBeeps)
{
    Start();
    // Starts true so the later check shows that Go clears it.
    ExploreWithinSet = true;
    const int beeps = BeepCount();
    Type(GetParam().text);
    ATHomeWin->GoButtonClick();
    if (GetParam().place == -1) {
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(ExplorePlace, -1);
        EXPECT_FALSE(ATExplore->isVisible());
    } else {
        EXPECT_EQ(BeepCount(), beeps);
        EXPECT_EQ(ExplorePlace, GetParam().place);
        EXPECT_EQ(ExploreMode, 0);
        EXPECT_FALSE(ExploreWithinSet);
        EXPECT_TRUE(ATExplore->isVisible());
    }
}

// Matching ignores case and takes the lowest place whose name begins with the text. So "p" gives 0
// and "place2" gives 20, not 2. The other three texts match no name and beep.
INSTANTIATE_TEST_SUITE_P(Texts, GoToMatching,
                         ::testing::Values(GoCase{"p", 0}, GoCase{"PLACE07", 7}, GoCase{"place2", 20},
                                           GoCase{"3D", -1}, GoCase{"", -1}, GoCase{"Plaice", -1}));

TEST_F(HomeWindowTest, MarkAllPlacesDotsEveryPlace)
{
    Start();
    auto* mark = Child<QCheckBox>("MarkCheckBox");
    mark->setCheckState(Qt::Checked);
    ATHomeWin->MarkCheckBoxClick();
    for (int p : {0, 11, 23})
        EXPECT_EQ(MiniMapColourAt(p), LightYellow) << p;
    // Entering the Go To box turns the all-places mark into a partial tick and removes the dots.
    // Leaving the box clears the tick.
    ATHomeWin->GoToComboEnter();
    EXPECT_EQ(mark->checkState(), Qt::PartiallyChecked);
    EXPECT_NE(MiniMapColourAt(11), LightYellow);
    ATHomeWin->GoToComboExit();
    EXPECT_EQ(mark->checkState(), Qt::Unchecked);
}

// One tab case: name becomes the test name, tab is the HomeTabs index, searchFound sets
// LastSearchCount, and withinSet is the expected ExploreWithinSet.
struct ClickCase {
    const char* name;
    int tab;
    bool searchFound;
    bool withinSet;
};

class MiniMapClick : public HomeWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MiniMapClick, DecidesWhetherToExploreWithinTheSet)
{
    Start();
    std::string t1 = "Place12", t2, t3, t4;
    // Makes a found set that holds place 12 only.
    ASSERT_EQ(FindText(t1, t2, t3, t4, false, true, false), 1);
    // Showing the Search tab forgets the last count: set it afterwards.
    Child<QTabWidget>("HomeTabs")->setCurrentIndex(GetParam().tab);
    LastSearchCount = GetParam().searchFound ? 1 : 0;
    // The timeline shares the current set's generation and the tour's is one older. So a click
    // with the Timeline tab shown explores within the set, and one with the Tour tab shown does
    // not.
    TimelineGeneration = FoundSetGeneration;
    TourGeneration = FoundSetGeneration - 1;
    // Pixel (13, 45) is the map point (104, 400), next to place 5.
    ClickAt(ATHomeWin->MiniMap(), {13, 45});
    EXPECT_EQ(ExploreWithinSet, GetParam().withinSet);
    // Within the set the explore starts at its place 12, not at place 5 beside the click.
    EXPECT_EQ(ExplorePlace, GetParam().withinSet ? 12 : 5);
    EXPECT_EQ(ExploreMode, 0);
    EXPECT_TRUE(ATExplore->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tabs, MiniMapClick,
                         ::testing::Values(ClickCase{"GoTo", 0, true, false}, ClickCase{"SearchFound", 1, true, true},
                                           ClickCase{"SearchNothing", 1, false, false},
                                           ClickCase{"TimelineSameSet", 2, false, true},
                                           ClickCase{"TourOlderSet", 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeWindowTest, OnAWideScreenTheMiniMapKeepsTheRegionsShape)
{
    // 1920 x 1080: the mini map is 921 x 1080; the region (384 x 600) drawn
    // 1.8 times is 691.2 wide, from x = (921 - 691.2) / 2 = 114.9.
    Start(1920, 1080);
    ATHomeWin->show();
    EXPECT_EQ(ATHomeWin->MiniMap()->MapRect(), QRect(115, 0, 691, 1080));
    // Columns 50 and 870 lie outside the drawn span 115 to 115 + 691 = 806, so they keep the
    // window colour.
    EXPECT_EQ(ATHomeWin->MiniMap()->Canvas().pixelColor(50, 540), WindowColour);
    EXPECT_EQ(ATHomeWin->MiniMap()->Canvas().pixelColor(870, 540), WindowColour);
    // Place 23 at (428, 1480): 115 + 428 x 691 / 3072 = 211, 1440 x 1080 / 4800 = 324.
    EXPECT_EQ(ATHomeWin->MiniMapPixel(428, 1480), QPoint(211, 324));
    // Back: (211 - 115) x 3072 / 691 = 426, 324 x 4800 / 1080 + 40 = 1480.
    EXPECT_EQ(ATHomeWin->MapPoint(QPoint(211, 324)), QPoint(426, 1480));
    // The click maps back to (426, 1480), nearest place 23.
    ClickAt(ATHomeWin->MiniMap(), {211, 324});
    EXPECT_EQ(ExplorePlace, 23);
}

TEST_F(HomeWindowTest, OnAFiveByFourScreenTheMiniMapFillsItsColumn)
{
    // 614 x 1024 is within 7% of the region's shape: drawn as the layout says.
    Start(1280, 1024);
    // The drawn rectangle is the whole view, with no side margins.
    EXPECT_EQ(ATHomeWin->MiniMap()->MapRect(), ATHomeWin->MiniMap()->rect());
    // 428 x 1280 / 6400 = 85, 1440 x 1024 / 4800 = 307.
    EXPECT_EQ(ATHomeWin->MiniMapPixel(428, 1480), QPoint(85, 307));
}

TEST_F(HomeWindowTest, ExploreButtonStartsNearTheRegionsCentre)
{
    Start();
    ATHomeWin->IconImageClick();
    // Of the staggered places, 23 at (428, 1480) is nearest to (1476, 2510).
    EXPECT_EQ(ExplorePlace, 23);
    EXPECT_EQ(ExploreMode, 0);
    EXPECT_TRUE(ATExplore->isVisible());
}

TEST_F(HomeWindowTest, CancelledExitReturnsAndExitShutsDown)
{
    Start();
    ATHomeWin->show();
    // The hook stands in for the user's choice. Cancel must leave the window shown and enabled,
    // with no quit and no return screen.
    TExitInfoDlg::Answer = [] { return ExitDialogCancel; };
    ATHomeWin->CloseBtnClick();
    EXPECT_FALSE(QuitRequested);
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_TRUE(ATHomeWin->isEnabled());
    EXPECT_EQ(ExitReturnScreen, -1);
    TExitInfoDlg::Answer = [] { return ExitDialogExit; };
    ATHomeWin->CloseBtnClick();
    EXPECT_TRUE(QuitRequested);
}

TEST_F(HomeWindowTest, StartHerePlaceIsVisitedOnTheFirstPaint)
{
    Start();
    // The pending place is taken up by the first paint; the test then checks that it was visited
    // and emptied, so a later paint cannot visit it again.
    Tables.PendingStartPlace = "Place07\n";
    ATHomeWin->show();
    QCoreApplication::processEvents();
    ATHomeWin->repaint();
    EXPECT_EQ(ExplorePlace, 7);
    EXPECT_TRUE(Tables.PendingStartPlace.empty());
}

TEST_F(HomeWindowTest, DestroyedWhileTheGoToBoxHasTheFocus)
{
    Start();
    ATHomeWin->show();
    ATHomeWin->activateWindow();
    QApplication::processEvents();
    QLineEdit* edit = ATHomeWin->GoTo()->Edit();
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    Type("Place01");
    // Its focus handling must not run on the half-destroyed window.
    delete ATHomeWin;
    // Nulled so nothing after the test touches the deleted window.
    ATHomeWin = nullptr;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
