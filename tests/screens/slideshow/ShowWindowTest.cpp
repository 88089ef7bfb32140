/*
 * Drives the slideshow window through its timers to check which places and views it shows, in what
 * order, and how keys and buttons stop or redirect it. Each test starts the program on the
 * fixture's region with StartShowProgram, picks a show kind on the sheet, then calls OpenShow with
 * a start place. From there it either fires the named timers by hand or uses the fixture's RunZoom
 * and RunPlace helpers to step the map phase, the zoom and the picture phase. State such as
 * ExplorePlace, QuitRequested, ShowRemaining and the message boxes it collects is read back
 * afterwards. A parameterised suite checks where the controls sit for three screen sizes.
 */
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ExitPath.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/HelpWindow.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowFixture.h"
#include "screens/slideshow/ShowMusic.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowWindow.h"
#include "support/Clicks.h"
#include "support/StalledFile.h"

#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iterator>


namespace {

// Adds nothing to ShowFixture. Each test gets the fixture's program start, timers and message
// capture under this suite's name.
class ShowWindowTest : public ShowFixture {};

// The coast route has five places, so the sixth visit is the start place again. This shows that
// the sequence wraps round rather than ending.
TEST_F(ShowWindowTest, RoundCoastTripFromPlace11GoesClockwiseAndStartsAgainThere)
{
    // The program has to be started before Sheet() exists to choose a show on.
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    EXPECT_EQ(PlacesVisited(6), (std::vector<int>{11, 2, 0, 23, 17, 11}));
    // Only coast views are shown: each coast place has one.
    EXPECT_EQ(ATShowWin->ViewShown(), PlaceAt(11).FirstView);
}

TEST_F(ShowWindowTest, EverywhereHopsToTheNearestPlaceNotYetShownAndShowsOnlyFirstViews)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindEverywhere);
    OpenShow(0);
    // Staggered grid: 0 (100,100), 1 (200,160), ..., 4 (500,340); from 4 the
    // nearest left is 8 (407,580): 93² + 240² = 66249 against 7's 69649.
    std::vector<int> visited;
    // Each turn records the place, runs its zoom, then fires the two map timers by hand to move to
    // the next place. Six turns cover the five steps the expected list checks.
    for (int i = 0; i < 6; ++i) {
        visited.push_back(ATShowWin->PlaceOnShow());
        RunZoom();
        EXPECT_EQ(ATShowWin->ViewShown(), PlaceAt(visited.back()).FirstView);
        // Only the first view is shown, so no next-picture timer is armed. The show goes straight
        // back to the map instead.
        EXPECT_FALSE(Timer("NextPicTimer")->Enabled());
        EXPECT_TRUE(Timer("BackToMapTimer")->Enabled());
        Timer("BackToMapTimer")->Fire();
        Timer("NewMapPlaceTimer")->Fire();
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 8}));
}

// Removing place 9's show flags leaves place 5 alone in the featured sequence. The show must then
// keep coming back to it instead of stopping or failing to find a next place.
TEST_F(ShowWindowTest, ASequenceOfOnePlaceKeepsShowingIt)
{
    RegionDescription region = ShowRegion();
    region.places[9].showFlags = 0;
    StartShowProgram(region);
    Sheet()->ChooseShow(ShowKindFeatured);
    OpenShow(5);
    EXPECT_EQ(PlacesVisited(3), (std::vector<int>{5, 5, 5}));
}

TEST_F(ShowWindowTest, MapPhasesAndPicturesAreArmedAtTheSecondsPerImage)
{
    StartShowProgram(ShowRegion());
    // The interval is set after start-up but before OpenShow, so every timer armed from here on
    // takes 6000 ms.
    ShowIntervalMs = 6000;
    Sheet()->ChooseShow(ShowKindFeatured);
    OpenShow(5);
    // In the map phase the map is shown but takes no input.
    EXPECT_FALSE(MapWin->isEnabled());
    EXPECT_TRUE(MapWin->isVisible());
    EXPECT_TRUE(Timer("FirstPicTimer")->Enabled());
    EXPECT_EQ(Timer("FirstPicTimer")->Interval(), 6000);
    RunZoom();
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_EQ(ATShowWin->ViewShown(), PlaceAt(5).FirstView);
    EXPECT_EQ(Timer("NextPicTimer")->Interval(), 6000);
    EXPECT_TRUE(Timer("NextPicTimer")->Enabled());
    // Lets the background decode of the second picture finish before the timer asks for it.
    WaitForDecoder();
    Timer("NextPicTimer")->Fire();
    EXPECT_EQ(ATShowWin->ViewShown(), PlaceAt(5).FirstView + 1);
    EXPECT_TRUE(Timer("BackToMapTimer")->Enabled());
    EXPECT_EQ(Timer("BackToMapTimer")->Interval(), 6000);
    Timer("BackToMapTimer")->Fire();
    EXPECT_TRUE(MapWin->isVisible());
    // Here 2000 ms for the move on the map and 4000 ms before the next place's first picture add
    // up to the 6000 ms set above.
    EXPECT_EQ(Timer("NewMapPlaceTimer")->Interval(), 2000);
    Timer("NewMapPlaceTimer")->Fire();
    EXPECT_EQ(ATShowWin->PlaceOnShow(), 9);
    EXPECT_EQ(Timer("FirstPicTimer")->Interval(), 4000);
}

// The next picture's file is on storage that has stopped answering: once
// the read has waited its limit the retry box comes while the show runs,
// and Retry reads the file afresh when the storage answers again.
TEST_F(ShowWindowTest, AStalledNextPictureGivesTheReadBoxAndRetryShowsIt)
{
    StartShowProgram(ShowRegion());
    // This is the second view of place 5, the picture shown after the first one's interval.
    const int second = PlaceAt(5).FirstView + 1;
    const std::filesystem::path path = DataFilePath(ViewPicturePath(second));
    // The real file's bytes are read first, so that StalledFile can serve the same contents once
    // it is released.
    std::ifstream in(path, std::ios::binary);
    StalledFile file(path, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    // Fed once the fresh read waits beside the one left behind.
    file.ReleaseOnceReadersWait(2);
    // Every box the show raises is recorded and answered with Retry.
    SetMessageBoxResponder([this](const MessageBoxRequest& request) {
        messages.push_back(request);
        return BoxRetry;
    });
    // A 300 ms limit makes the stalled read give up quickly. It is reset at once after the join so
    // that later reads get the normal wait.
    SetReadWaitLimit(std::chrono::milliseconds(300));
    Sheet()->ChooseShow(ShowKindFeatured);
    OpenShow(5);
    RunZoom();
    // The stalled read happens in the background, so the first picture is still on screen.
    EXPECT_EQ(ATShowWin->ViewShown(), second - 1);
    WaitForDecoder();
    // Waits for the stalled reader to be fed and finish, so the retry has the file's contents
    // before the timer fires.
    file.Join();
    SetReadWaitLimit(DefaultReadWaitLimit);
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{"File not read - replace Wisterlea CD and retry"});
    Timer("NextPicTimer")->Fire();
    EXPECT_EQ(ATShowWin->ViewShown(), second);
    // Retry keeps the program running; only a failure it cannot recover from would request a quit.
    EXPECT_FALSE(QuitRequested);
}

TEST_F(ShowWindowTest, APlaceWithoutAViewOfTheKindIsPassedBy)
{
    RegionDescription region = ShowRegion();
    // Clearing this bit takes away the view the featured show would use at place 9, so NextView
    // has nothing to give and returns -1.
    region.places[9].views[1].maskB &= ~ShowViewBit;
    StartShowProgram(region);
    Sheet()->ChooseShow(ShowKindFeatured);
    OpenShow(9);
    EXPECT_EQ(ATShowWin->NextView(), -1);
    // With no view to show, the first-picture timer skips the zoom and arms the move to the next
    // place instead.
    Timer("FirstPicTimer")->Fire();
    EXPECT_TRUE(Timer("NewMapPlaceTimer")->Enabled());
    Timer("NewMapPlaceTimer")->Fire();
    // Place 5 is the other place in the featured sequence.
    EXPECT_EQ(ATShowWin->PlaceOnShow(), 5);
}

// Set to true before Esc so the test can see that Esc clears it.
TEST_F(ShowWindowTest, EscDuringAPictureExploresThePlaceOutsideTheFoundSet)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    // RunPlace finishes place 11 and moves on, so the Esc below happens at place 2.
    RunPlace();
    RunZoom();
    ExploreWithinSet = true;
    KeyTo(ATShowWin, Qt::Key_Escape);
    EXPECT_FALSE(ATShowWin->isVisible());
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(ExplorePlace, 2);
    EXPECT_FALSE(ExploreWithinSet);
    EXPECT_TRUE(ATShowWin->Stopped());
    // Any timer left running would restart the show behind the explore screen.
    for (const char* name : {"FirstPicTimer", "NextPicTimer", "BackToMapTimer", "NewMapPlaceTimer"})
        EXPECT_FALSE(Timer(name)->Enabled()) << name;
    EXPECT_TRUE(MapWin->isEnabled());
}

// Checks both exits: firing BackToMapTimer after a picture, and Esc in the middle of a zoom.
TEST_F(ShowWindowTest, TheZoomsTrailIsGoneFromTheMapWhenTheShowStopsOrReturnsToTheMap)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    // A plain redraw of the map is compared with the current canvas. Any zoom rectangle or ray
    // left behind would make them differ.
    auto expectPlainMap = [](const char* when) {
        const QImage shown = MapWin->Canvas().copy();
        MapWin->RedrawMap();
        EXPECT_TRUE(shown == MapWin->Canvas()) << when;
    };
    OpenShow(11);
    RunZoom();
    Timer("BackToMapTimer")->Fire();
    expectPlainMap("back on the map");
    Timer("NewMapPlaceTimer")->Fire();
    WaitForDecoder();
    Timer("FirstPicTimer")->Fire();
    // Draws one more zoom frame so that Esc arrives while the zoom is half done.
    Timer("ExplodeTimer")->Fire();
    KeyTo(ATShowWin, Qt::Key_Escape);
    ASSERT_TRUE(MapWin->isVisible());
    expectPlainMap("stopped in the middle of the zoom");
}

// The zoom's last tick, still due when Esc comes, would take the map from
// the explore screen and show a picture.
TEST_F(ShowWindowTest, EscAfterTheLastZoomFrameLeavesTheMapOverTheExploreScreen)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    WaitForDecoder();
    Timer("FirstPicTimer")->Fire();
    // Stops once the last frame is drawn, when only the tick that shows the picture is still
    // pending.
    while (ATShowWin->NextFrame() < ZoomFrameCount)
        Timer("ExplodeTimer")->Fire();
    KeyTo(ATShowWin, Qt::Key_Escape);
    ASSERT_TRUE(ATExplore->isVisible());
    ASSERT_TRUE(MapWin->isVisible());
    // The pending tick is switched off rather than left to fire behind the explore screen.
    EXPECT_FALSE(Timer("ExplodeTimer")->Enabled());
}

TEST_F(ShowWindowTest, F1ShowsTheHelpAndTheShowGoesOn)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    // F1 only opens the help; the show keeps running underneath.
    KeyTo(ATShowWin, Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
    EXPECT_TRUE(ATShowWin->isVisible());
    EXPECT_FALSE(ATShowWin->Stopped());
}

// In the map phase the pointer may rest on the map, which the show has
// disabled: the keys still reach the show window, through the window.
TEST_F(ShowWindowTest, KeysInTheMapPhaseReachTheShowWhereverThePointerIs)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ATShowWin));
    ASSERT_TRUE(MapWin->isVisible());
    ASSERT_FALSE(MapWin->isEnabled());
    // Keys go to the top-level window's handle, as real key presses would, and not straight to a
    // widget.
    QWindow* window = ATShowWin->window()->windowHandle();
    // Rests the pointer on the centre of the disabled map, turned into coordinates of the show's
    // top-level window.
    QTest::mouseMove(window, MapWin->mapTo(ATShowWin->window(), MapWin->rect().center()));
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
    // The help has the keyboard now; Esc there goes on to the show.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(ATShowWin->isVisible());
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(ExplorePlace, 11);
}

TEST_F(ShowWindowTest, HomeGoesBackToTheControlScreenWithTheMapHidden)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    KeyTo(ATShowWin, Qt::Key_Home);
    EXPECT_FALSE(ATShowWin->isVisible());
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_FALSE(Timer("FirstPicTimer")->Enabled());
}

// SpeedButton1 is the exit button. Its dialog's answer is set through TExitInfoDlg::Answer before
// each click.
TEST_F(ShowWindowTest, TheExitButtonAsksAndACancelStartsANewRunWhereTheShowWas)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    RunPlace();
    RunZoom();
    TExitInfoDlg::Answer = [] { return ExitDialogCancel; };
    ClickShowButton("SpeedButton1");
    EXPECT_FALSE(QuitRequested);
    // -1 means no screen to return to has been recorded, since the exit was cancelled.
    EXPECT_EQ(ExitReturnScreen, -1);
    EXPECT_TRUE(ATShowWin->isVisible());
    EXPECT_EQ(ATShowWin->PlaceOnShow(), 2);
    EXPECT_EQ(ShowStartPlace, 2);
    // The full 6000 ms wait shows that the cancel started a new run at place 2 rather than
    // resuming the old timer.
    EXPECT_EQ(Timer("FirstPicTimer")->Interval(), 6000);
    TExitInfoDlg::Answer = [] { return ExitDialogExit; };
    ClickShowButton("SpeedButton1");
    EXPECT_TRUE(QuitRequested);
    // After Exit is confirmed, the show's music has been switched off as well.
    EXPECT_FALSE(ATShowWin->Music().On());
}

TEST_F(ShowWindowTest, AShowStartedAgainGoesOnWithThePlacesNotYetShown)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    // Place 11 has been shown by the time the show is left with GoBackButton, so it counts as
    // done.
    RunPlace();
    ClickShowButton("GoBackButton");
    // 11 has been shown: a click beside it now starts at another coast place.
    EXPECT_EQ(ShowRemaining, 4);
    // The nearest remaining place to 11's own position must be some other place, since 11 is no
    // longer in the remaining set.
    const int start = NearestSequencePlace(PlaceAt(11).X, PlaceAt(11).Y);
    EXPECT_NE(start, 11);
    OpenShow(start);
    EXPECT_EQ(ATShowWin->PlaceOnShow(), start);
    EXPECT_FALSE(ATShowWin->Stopped());
}

TEST_F(ShowWindowTest, TheMiniMapStartsTheShowAtTheNearestPlaceOfTheSequence)
{
    StartShowProgram(ShowRegion());
    ATHomeWin->show();
    // Converts place 9's region coordinates into a pixel on the mini map, so the click lands on
    // that place.
    const QPoint pixel = ATHomeWin->MiniMapPixel(PlaceAt(9).X, PlaceAt(9).Y);
    ClickAt(ATHomeWin->MiniMap(), pixel);
    // No show chosen yet: the sample show is chosen first.
    EXPECT_EQ(SelectedShow, 0);
    EXPECT_EQ(ShowKind, ShowKindFeatured);
    EXPECT_TRUE(ATShowWin->isVisible());
    EXPECT_EQ(ATShowWin->PlaceOnShow(), 9);
    EXPECT_FALSE(ATHomeWin->isVisible());
}

// Expected geometries for one screen size. Each rectangle is checked against the widget named in
// the test below.
struct LayoutCase {
    int W, H;
    QRect lan, port, stop, goBack, music, titlePanel, strip, capSpace;
};

// Runs the show fixture once for each LayoutCase.
class ShowLayoutTest : public ShowFixture, public ::testing::WithParamInterface<LayoutCase> {};

// r = (W - lan width - 32) / 2; buttons H * 4 / 600 apart; the title panel
// ends max(r, 10) above the music button; the strip H * 4 / 600 below the
// upright picture; the caption box at the bottom, H * 60 / 600 high.
INSTANTIATE_TEST_SUITE_P(Screens, ShowLayoutTest,
                         ::testing::Values(LayoutCase{800, 600, {0, 0, 768, 512}, {152, 0, 360, 540},
                                                      {768, 480, 32, 32}, {768, 444, 32, 32}, {768, 408, 32, 32},
                                                      {768, 0, 32, 398}, {0, 544, 800, 33}, {0, 540, 800, 60}},
                                           LayoutCase{1024, 768, {0, 0, 983, 655}, {194, 0, 460, 691},
                                                      {987, 623, 32, 32}, {987, 586, 32, 32}, {987, 549, 32, 32},
                                                      {987, 0, 32, 539}, {0, 696, 1024, 42}, {0, 692, 1024, 76}},
                                           // 21:9: the strip's height follows H * 33 / 600, not
                                           // W * 33 / 800, so that it stays on the screen.
                                           LayoutCase{2560, 1080, {0, 0, 2457, 921}, {486, 0, 1152, 972},
                                                      {2492, 889, 32, 32}, {2492, 850, 32, 32},
                                                      {2492, 811, 32, 32}, {2492, 0, 32, 776},
                                                      {0, 979, 2560, 59}, {0, 972, 2560, 108}}));

// Worked at 800 x 600: r = (800 - 768 - 32) / 2 = 0. The stop button sits at 480, at the landscape
// picture's bottom. The buttons are 4 apart, giving 444 and 408. The title panel ends max(0, 10) =
// 10 above, so it is 398 high. The strip is at 540 + 4 = 544 and 33 high.
TEST_P(ShowLayoutTest, ControlsStandWhereTheScreenSizePutsThem)
{
    const LayoutCase& c = GetParam();
    // The screen size is passed in so that the show window is laid out for it.
    StartShowProgram(ShowRegion(), c.W, c.H);
    // The widgets are looked up by object name, so renaming one breaks this test.
    auto geometry = [](const char* name) { return ATShowWin->findChild<QWidget*>(name)->geometry(); };
    EXPECT_EQ(ATShowWin->geometry(), QRect(0, 0, c.W, c.H));
    EXPECT_EQ(geometry("LanPicture"), c.lan);
    EXPECT_EQ(geometry("PortPicture"), c.port);
    EXPECT_EQ(geometry("StopButton"), c.stop);
    EXPECT_EQ(geometry("GoBackButton"), c.goBack);
    EXPECT_EQ(geometry("MusicButton"), c.music);
    EXPECT_EQ(geometry("TitlePanel"), c.titlePanel);
    EXPECT_EQ(geometry("TextScrollBox"), c.strip);
    EXPECT_EQ(geometry("CapSpace"), c.capSpace);
}

// J1.dat in the 000 folder is the music the show needs at set-up.
TEST_F(ShowWindowTest, MissingStandardMusicEndsTheStart)
{
    StartShowProgram(ShowRegion());
    std::filesystem::remove(DataFilePath("000\\J1.dat"));
    // Set-up is run again with the file gone. The failure must end the program and explain itself
    // in a message box.
    ATShowWin->ShowSetUp();
    EXPECT_TRUE(QuitRequested);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Cannot read data files - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?");
}

} // namespace

