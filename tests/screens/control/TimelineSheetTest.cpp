/*
 * Tests the timeline sheet on the home window's third tab. Scroll-bar positions map to date spans,
 * and the kind of scroll decides when the found set is rebuilt: end and page steps rebuild it at
 * once, line steps only when a one-second timer fires, and a drag only on release. The picture
 * strip follows the bar through a separate block timer. SetUp writes a 24-place region with two
 * specially dated views and starts the program. It sets TimelinePosition before switching tabs, so
 * the sheet opens at that position.
 */
#include "data/FoundSet.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/TimelinePeriods.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/TimelineSheet.h"
#include "screens/explore/ExploreWindow.h"
#include "support/ProgramFixture.h"
#include "support/TestRegion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using Kind = TimelineSheet::ScrollKind;

// Views are dated 1000 + 10 p + n; place 3 has one view of 3000 BC and
// place 6 one of 1500.
class TimelineSheetTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        // Each place's views get the default dates, so only places 3 and 6 fall outside the
        // ordinary spread.
        RegionDescription region = PointRegion(StaggeredPoints(24));
        region.places[3].views[0].year = -3000;
        region.places[6].views[1].year = 1500;
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(region)));
        StartProgram();
        ASSERT_FALSE(QuitRequested);
        // Set before the tab is shown so the sheet opens on the last span, which
        // StartsAtTheLastSpan checks as position 1800.
        TimelinePosition = TimelineMaximum;
        // The sheet is found by object name only after its tab is current; a null result stops the
        // test in the next assertion.
        ATHomeWin->findChild<QTabWidget*>("HomeTabs")->setCurrentIndex(2);
        sheet = ATHomeWin->findChild<TimelineSheet*>("TimeSheet");
        ASSERT_NE(sheet, nullptr);
    }
    std::pair<QString, QString> Dates()
    {
        return {sheet->findChild<QLabel*>("DateFrom")->text(), sheet->findChild<QLabel*>("DateTo")->text()};
    }
    WindowTimer* Timer(const char* name) { return sheet->findChild<WindowTimer*>(name); }

    TimelineSheet* sheet = nullptr;
};

// from and to are the exact texts expected in the DateFrom and DateTo labels after scrolling to
// position.
struct SpanCase {
    int position;
    const char* from;
    const char* to;
};

class TimelineSpans : public TimelineSheetTest, public ::testing::WithParamInterface<SpanCase> {};

// Step (p + 25) / 50; a span one period long sliding by quarters.
TEST_P(TimelineSpans, PositionsGiveTheirSpans)
{
    // An End scroll applies the position at once, with no timer, so the labels can be read
    // straight after.
    sheet->TimeScrollBarScroll(Kind::End, GetParam().position);
    EXPECT_EQ(Dates(), std::make_pair(QString(GetParam().from), QString(GetParam().to)));
}

INSTANTIATE_TEST_SUITE_P(Positions, TimelineSpans,
                         ::testing::Values(SpanCase{0, "---", "55 BC"}, SpanCase{50, "3014 BC", "61"},
                                           SpanCase{1000, "1485", "1603"}, SpanCase{1480, "1762", "1856"},
                                           SpanCase{1800, "1902", "2001"}));

TEST_F(TimelineSheetTest, StartsAtTheLastSpan)
{
    EXPECT_EQ(sheet->ScrollBar()->Position(), 1800);
    EXPECT_EQ(Dates(), std::make_pair(QString("1902"), QString("2001")));
}

TEST_F(TimelineSheetTest, PositionZeroSelectsEverythingBeforeTheRomans)
{
    sheet->TimeScrollBarScroll(Kind::End, 0);
    EXPECT_TRUE(IsInFoundSet(3));
    EXPECT_FALSE(IsInFoundSet(6));
    // Equal generations show that the found set was last built by the timeline rather than by
    // another search.
    EXPECT_EQ(TimelineGeneration, FoundSetGeneration);
}

TEST_F(TimelineSheetTest, LineStepsSelectOnceASecondAfterTheLast)
{
    // Position 1000 is step (1000 + 25) / 50 = 20, the base for the line steps that follow.
    sheet->TimeScrollBarScroll(Kind::End, 1000);
    const int generation = FoundSetGeneration;
    sheet->TimeScrollBarScroll(Kind::LineStep, 1020); // still step 20
    // A line step that stays in the same step starts no search timer; 1045 / 50 still gives 20.
    EXPECT_FALSE(Timer("SearchTimer")->Enabled());
    sheet->TimeScrollBarScroll(Kind::LineStep, 1040); // step 21
    EXPECT_TRUE(Timer("SearchTimer")->Enabled());
    EXPECT_EQ(Timer("SearchTimer")->Interval(), 1000);
    // 1105 / 50 gives step 22; the step changes again, but no search runs before the timer fires.
    sheet->TimeScrollBarScroll(Kind::LineStep, 1080); // step 22
    EXPECT_EQ(FoundSetGeneration, generation);
    // Firing the timer runs one search for the latest step only, and the timer is then switched
    // off.
    Timer("SearchTimer")->Fire();
    EXPECT_EQ(FoundSetGeneration, generation + 1);
    EXPECT_FALSE(Timer("SearchTimer")->Enabled());
    // Step 22: 1485 + 2 x 118 / 4 to 1603 + 2 x 111 / 4.
    EXPECT_EQ(Dates(), std::make_pair(QString("1544"), QString("1658")));
}

TEST_F(TimelineSheetTest, PageStepsSelectAtOnceAndEnterAlways)
{
    const int generation = FoundSetGeneration;
    // A page step rebuilds the found set immediately; step (1000 + 25) / 50 = 20 covers 1485 to
    // 1603, so place 6 (1500) is in it.
    sheet->TimeScrollBarScroll(Kind::PageStep, 1000);
    EXPECT_EQ(FoundSetGeneration, generation + 1);
    EXPECT_TRUE(IsInFoundSet(6));
    // Return is reported as handled and searches again, even though the position has not changed.
    EXPECT_TRUE(sheet->TimeScrollBarKey(Qt::Key_Return));
    EXPECT_EQ(FoundSetGeneration, generation + 2);
}

TEST_F(TimelineSheetTest, DraggedThumbStopsAt1480AndSelectsOnRelease)
{
    QScrollBar* bar = sheet->ScrollBar();
    const int generation = FoundSetGeneration;
    bar->setSliderDown(true);
    bar->setSliderPosition(1800);
    // The move is asked for 1800, but the thumb is held at 1480 while the button is down.
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(bar->sliderPosition(), 1480);
    EXPECT_EQ(FoundSetGeneration, generation) << "dragging only moves the pictures";
    bar->setSliderDown(false);
    // Releasing the slider applies step (1480 + 25) / 50 = 30 and searches once.
    EXPECT_EQ(TimelineStep, 30);
    EXPECT_EQ(FoundSetGeneration, generation + 1);
    EXPECT_EQ(Dates(), std::make_pair(QString("1762"), QString("1856")));
}

TEST_F(TimelineSheetTest, HomeInTheBarExploresAndLeavesThePosition)
{
    sheet->TimeScrollBarScroll(Kind::End, 1000);
    // The window sees Home before the bar does.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    // Sent straight to the bar; the explore screen opens, and the timeline position stays where
    // the End scroll left it.
    QCoreApplication::sendEvent(sheet->ScrollBar(), &home);
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(TimelinePosition, 1000);
}

TEST_F(TimelineSheetTest, PictureStripFollowsAtMostEvery50Milliseconds)
{
    sheet->TimeScrollBarScroll(Kind::LineStep, 1000);
    // A line step starts the block timer; further steps while it runs do not move the strip
    // themselves.
    EXPECT_TRUE(Timer("ScrollBlockTimer")->Enabled());
    sheet->TimeScrollBarScroll(Kind::LineStep, 1020);
    sheet->ScrollBar()->SetPosition(1020);
    // Firing catches the strip up to the bar's current position, capped at the strip's own
    // maximum, and ends the block.
    Timer("ScrollBlockTimer")->Fire();
    EXPECT_FALSE(Timer("ScrollBlockTimer")->Enabled());
    EXPECT_EQ(sheet->Box()->horizontalScrollBar()->value(),
              std::min(1020, sheet->Box()->horizontalScrollBar()->maximum()));
}

} // namespace
