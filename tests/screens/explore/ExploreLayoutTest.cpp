/*
 * Checks ComputeExploreLayout and then checks that the live explore window uses its results.
 * ComputeExploreLayout turns a screen width, a height, a third value and the size of the
 * within-set box into rectangles and counts. The first tests compare computed values for fixed
 * screens. Two parameterised suites tie screen sizes to tab and text heights. The fixture tests
 * start the window through ExploreFixture and read the geometry of its named child widgets.
 */
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreLayout.h"
#include "screens/explore/ExploreWindow.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(ExploreLayout, DesignScreen)
{
    // At 800 x 600 the right-hand column starts at x 768, which is 800 less the 32-pixel width of
    // the close button. The QSize passed last comes back unchanged as the size of withinSet.
    const ExploreLayout l = ComputeExploreLayout(800, 600, 12, QSize(150, 20));
    EXPECT_EQ(l.SideWidth, 28);
    EXPECT_EQ(l.G, 4);
    EXPECT_EQ(l.TabHeight, 16);
    EXPECT_EQ(l.VisibleTabCount, 24);
    EXPECT_EQ(l.stripHeight, 400);
    EXPECT_EQ(l.picTabPanel, QRect(768, 72, 30, 440));
    EXPECT_EQ(l.mapButton, QRect(768, 35, 29, 33));
    EXPECT_EQ(l.closeBtn, QRect(768, 0, 32, 29));
    EXPECT_EQ(l.sShowButton, QRect(761, 560, 36, 36));
    EXPECT_EQ(l.nextPButton, QRect(761, 520, 36, 36));
    EXPECT_EQ(l.iconImage, QRect(12, 554, 68, 36));
    EXPECT_EQ(l.titlePanel, QRect(0, 512, 104, 33));
    EXPECT_EQ(l.stepPanel, QRect(506, 514, 240, 85));
    EXPECT_EQ(l.backButton, QRect(25, 20, 75, 25));
    EXPECT_EQ(l.northButton, QRect(167, 3, 25, 39));
    EXPECT_EQ(l.southButton, QRect(167, 43, 25, 39));
    EXPECT_EQ(l.eastButton, QRect(193, 30, 41, 25));
    EXPECT_EQ(l.westButton, QRect(125, 30, 41, 25));
    EXPECT_EQ(l.clockButton, QRect(195, 19, 36, 36));
    EXPECT_EQ(l.aClockButton, QRect(155, 19, 36, 36));
    EXPECT_EQ(l.withinSet, QRect(6, 59, 150, 20));
    EXPECT_EQ(l.lanCap, QRect(106, 512, 398, 88));
    EXPECT_EQ(l.portCap, QRect(510, 72, 235, 320));
    // TabTop takes a tab and the first visible tab. The first visible tab sits at 28, and tab 5
    // with tab 3 on top sits two tabs lower: 28 + 2 x 16 = 60.
    EXPECT_EQ(l.TabTop(1, 1), 28);
    EXPECT_EQ(l.TabTop(5, 3), 60);
}

TEST(ExploreLayout, WideScreenWidensTheButtonColumn)
{
    // At 1024 x 768 the side column is wider, 37 against 28, and the tab panel is taller, holding
    // 28 tabs against 24.
    const ExploreLayout l = ComputeExploreLayout(1024, 768, 15, QSize(150, 20));
    EXPECT_EQ(l.SideWidth, 37);
    EXPECT_EQ(l.sShowButton, QRect(983, 728, 38, 36));
    EXPECT_EQ(l.G, 12);
    EXPECT_EQ(l.VisibleTabCount, 28);
    EXPECT_EQ(l.picTabPanel, QRect(983, 93, 39, 562));
}

struct TabHeightCase {
    int width, height, tabHeight;
};

class TabHeightTest : public ::testing::TestWithParam<TabHeightCase> {};

TEST_P(TabHeightTest, FollowsTheScreenHeight)
{
    // Only TabHeight is compared here; 1280 x 800 expects the same 16 as 800 x 600.
    EXPECT_EQ(ComputeExploreLayout(GetParam().width, GetParam().height, 12, QSize(150, 20)).TabHeight,
              GetParam().tabHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, TabHeightTest,
                         ::testing::Values(TabHeightCase{800, 600, 16}, TabHeightCase{1024, 768, 18},
                                           TabHeightCase{1280, 800, 16}, TabHeightCase{1280, 1024, 20}));

struct TextHeightCase {
    int width, height, textHeight;
};

class TextHeightTest : public ::testing::TestWithParam<TextHeightCase> {};

// 13 x W / 800 on the 4:3 and 5:4 screens; 13 x H / 600 when the screen is
// wider, so the text still fits the boxes that scale by the height.
TEST_P(TextHeightTest, FollowsTheSmallerScale)
{
    // The scaled heights are cut down, not rounded: 13 x 1024 / 800 = 16.64 is expected as 16, and
    // 13 x 1440 / 600 = 31.2 as 31.
    const ExploreLayout l = ComputeExploreLayout(GetParam().width, GetParam().height, 12, QSize(150, 20));
    EXPECT_EQ(l.titleFontHeight, GetParam().textHeight);
    EXPECT_EQ(l.captionFontHeight, GetParam().textHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextHeightTest,
                         ::testing::Values(TextHeightCase{800, 600, 13}, TextHeightCase{1024, 768, 16},
                                           TextHeightCase{1280, 1024, 20}, TextHeightCase{1920, 1080, 23},
                                           TextHeightCase{2560, 1440, 31}));

class ExploreFormLayoutTest : public ExploreFixture {};

class ExploreTitleFitTest : public ExploreFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(ExploreTitleFitTest, TheProductTitleFitsItsPanel)
{
    // StartWith is given the screen size, so the title is laid out at each size in the list below.
    StartWith(Region(), GetParam().width(), GetParam().height());
    const auto* panel = ATExplore->findChild<QWidget*>("TitlePanel");
    const auto* text = ATExplore->findChild<QLabel*>("TitlePanelText");
    ASSERT_TRUE(panel && text);
    // The text is measured as the label draws it, centred and word-wrapped, and must fit a
    // rectangle one pixel smaller on every side than the panel.
    const QRect inside = panel->rect().adjusted(1, 1, -1, -1);
    const QRect needed = QFontMetrics(text->font()).boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, text->text());
    EXPECT_LE(needed.height(), inside.height());
    EXPECT_LE(needed.width(), inside.width());
}

INSTANTIATE_TEST_SUITE_P(Screens, ExploreTitleFitTest,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080),
                                           QSize(2560, 1440)));

TEST_F(ExploreFormLayoutTest, ControlsStandWhereTheLayoutPutsThem)
{
    StartWith(Region());
    const ExploreLayout& l = ATExplore->Layout();
    // Without a size, StartWith gives the 800 x 600 window, so these rectangles are the
    // DesignScreen ones.
    EXPECT_EQ(ATExplore->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(ATExplore->findChild<QWidget*>("PicTabPanel")->geometry(), QRect(768, 72, 30, 440));
    EXPECT_EQ(ATExplore->findChild<QWidget*>("StepPanel")->geometry(), QRect(506, 514, 240, 85));
    EXPECT_EQ(ATExplore->findChild<QWidget*>("LanCap")->geometry(), QRect(106, 512, 398, 88));
    EXPECT_EQ(ATExplore->findChild<QWidget*>("WithinSet")->geometry(), l.withinSet);
    EXPECT_EQ(ATExplore->findChild<QWidget*>("Stripe")->geometry(), QRect(0, 19, 3, 402));
    // The first tab is SideWidth wide and TabHeight high at TabTop(1, 1). A tab named for view 110
    // exists with its tooltip, although only 24 tabs fit at this size.
    EXPECT_EQ(ATExplore->findChild<QWidget*>("ViewTab1")->geometry(), QRect(0, 28, 28, 16));
    EXPECT_EQ(ATExplore->findChild<QWidget*>("ViewTab110")->toolTip(), "See view 110");
}

} // namespace
