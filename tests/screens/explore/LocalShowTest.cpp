/*
 * Checks the explore window's local slideshow. F5 or the show button starts and stops it, and a
 * WindowTimer named "ShowTimer" steps it from tab to tab. Esc, the map key, the next-view button
 * and moving to another place each act on it in their own way. Every test starts from Region().
 * Tick waits for the decoder before it fires the timer, so each fire finds the next picture
 * already fetched.
 */
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"

#include <QPushButton>

namespace {

class LocalShowTest : public ExploreFixture {
protected:
    void SetUp() override { StartWith(Region()); }
    WindowTimer* ShowTimer() { return ATExplore->findChild<WindowTimer*>("ShowTimer"); }
    // One tick of the show once the next picture has been fetched.
    void Tick()
    {
        // If the timer fired before the decode finished, the step would run with no picture ready,
        // so the wait must come first.
        WaitForDecoder();
        ShowTimer()->Fire();
    }
};

// Starting the show moves to tab 1, counts one cycle, sets a 6000 interval and hides the start
// glyph. Stopping it brings the glyph back.
TEST_F(LocalShowTest, StartsAtTabOneAndSwapsTheGlyph)
{
    GoTo(4);
    Key(Qt::Key_F5);
    EXPECT_TRUE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ShowTimer()->Interval(), 6000);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_EQ(ATExplore->ShowCycles(), 1);
    EXPECT_FALSE(ATExplore->StartGlyphShown());
    Key(Qt::Key_F5);
    EXPECT_FALSE(ATExplore->LocalShowRunning());
    EXPECT_TRUE(ATExplore->StartGlyphShown());
}

// Trace: start at tab 1, then a tick goes to 2. Stopping saves 2 as the resume tab, and restarting
// resumes there because the first cycle is not over. A tick wraps to 1 with cycles still 1, and
// the next tick goes to 2 with cycles 2. After that, stopping saves 1 and restarting begins at tab
// 1.
TEST_F(LocalShowTest, ResumesWithinTheFirstCycleAndRestartsAfterIt)
{
    GoTo(4);
    ATExplore->SShowButtonClick();
    Tick();
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    ATExplore->SShowButtonClick();
    EXPECT_EQ(ATExplore->ResumeTab(), 2);
    ATExplore->SShowButtonClick();
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    Tick();
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_EQ(ATExplore->ShowCycles(), 1);
    Tick();
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_EQ(ATExplore->ShowCycles(), 2);
    ATExplore->SShowButtonClick();
    EXPECT_EQ(ATExplore->ResumeTab(), 1);
    ATExplore->SShowButtonClick();
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
}

// A place with one view stays on tab 1, and every tick counts another cycle: 1 at start plus two
// ticks gives 3.
TEST_F(LocalShowTest, OneViewIsShownAgainAtEveryInterval)
{
    GoTo(1);
    ATExplore->SShowButtonClick();
    Tick();
    Tick();
    EXPECT_TRUE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_EQ(ATExplore->ShowCycles(), 3);
}

// Esc with no show running leaves tab 0. With a show running it only stops the show and keeps tab
// 1. A second Esc changes nothing.
TEST_F(LocalShowTest, EscStopsTheShowOnly)
{
    GoTo(4);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    ATExplore->SShowButtonClick();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
}

TEST_F(LocalShowTest, NextViewAdvancesTheShowAndRestartsItsInterval)
{
    GoTo(0);
    ATExplore->SShowButtonClick();
    // The interval is set to another value so the test can tell that the next-view button restores
    // 6000.
    ShowTimer()->SetInterval(1234);
    WaitForDecoder();
    ATExplore->NextPButtonClick();
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_TRUE(ShowTimer()->Enabled());
    EXPECT_EQ(ShowTimer()->Interval(), 6000);
}

TEST_F(LocalShowTest, GoesOnAtTheNextPlaceFromItsFirstView)
{
    GoTo(10);
    ATExplore->SShowButtonClick();
    // Down during a show moves to another place in ModeShowGoesOn. The show keeps running from tab
    // 0 with no cycles yet, and the first tick brings tab 1 and cycle 1.
    Key(Qt::Key_Down);
    EXPECT_NE(ExplorePlace, 10);
    EXPECT_EQ(ExploreMode, ModeShowGoesOn);
    EXPECT_TRUE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_EQ(ATExplore->ShowCycles(), 0);
    EXPECT_EQ(ATExplore->findChild<WindowTimer*>("ToCacheTimer")->Interval(), 2000);
    Tick();
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_EQ(ATExplore->ShowCycles(), 1);
}

TEST_F(LocalShowTest, ShowingTheMapStopsTheShow)
{
    GoTo(4);
    ATExplore->SShowButtonClick();
    // The 0 key stops the show and returns to tab 0.
    Key(Qt::Key_0);
    EXPECT_FALSE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
}

} // namespace
