// The control screen driven as a person does: real key presses and mouse
// clicks through the window system's path, at the screen sizes it runs on.
#include "support/RealInput.h"

#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "platform/WindowTimer.h"
#include "screens/control/ControlState.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/control/SearchSheet.h"
#include "screens/control/TimelineScrollBar.h"
#include "screens/control/TimelineSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "support/ProgramFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// Indices of the HomeTabs pages; the tests switch to them directly or click their tabs.
enum Tab { GoToTab = 0, SearchTab = 1, TimelineTab = 2, TourTab = 3 };

class ControlInputTest : public ProgramFixture {
protected:
    // Fixes the explore mode and a timeline position of 1800 after the screen starts, so the later
    // expectations (1600 after one PageUp, for example) begin from a known place.
    void Start(int width = 800, int height = 600)
    {
        StartControlScreen(width, height);
        ASSERT_FALSE(QuitRequested);
        ExploreMode = 0;
        TimelinePosition = 1800;
        ATHomeWin->show();
        ASSERT_TRUE(ActivateWindow(ATHomeWin));
    }
    // Several tests leave a popup menu open or the explore window shown; both are cleared so that
    // the next test starts with the home window alone.
    void TearDown() override
    {
        CloseMenus();
        if (ATExplore)
            ATExplore->hide();
    }
    // Reports a missing child by its name with EXPECT, so the helper can still return a value,
    // which is then null.
    template <typename T>
    T* Child(const char* name)
    {
        T* child = ATHomeWin->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void ShowTab(int index) { Child<QTabWidget>("HomeTabs")->setCurrentIndex(index); }
    TimelineSheet* Timeline() { return Child<TimelineSheet>("TimeSheet"); }
    TimelineScrollBar* Bar() { return Timeline()->ScrollBar(); }
    // The from and to dates the timeline sheet shows, as a pair that can be compared with
    // make_pair.
    std::pair<QString, QString> Dates()
    {
        return {Child<QLabel>("DateFrom")->text(), Child<QLabel>("DateTo")->text()};
    }
    // Where the style puts a part of the timeline's scroll bar.
    QRect BarRect(QStyle::SubControl part)
    {
        // Rebuilds the style option from the bar's live range, steps and position, so the
        // rectangle matches what the bar paints and what it hit-tests mouse presses against.
        QStyleOptionSlider option;
        option.initFrom(Bar());
        option.orientation = Qt::Horizontal;
        option.minimum = Bar()->minimum();
        option.maximum = Bar()->maximum();
        option.sliderPosition = Bar()->sliderPosition();
        option.sliderValue = Bar()->value();
        option.singleStep = Bar()->singleStep();
        option.pageStep = Bar()->pageStep();
        option.subControls = QStyle::SC_All;
        return Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, Bar());
    }
    QPoint BarPoint(QStyle::SubControl part) { return BarRect(part).center(); }
};

// --- Timeline scroll bar -------------------------------------------------

TEST_F(ControlInputTest, TimelineBarTakesTheFocusAndSelectsOnIt)
{
    // A click on the page area gives the bar the focus. Its arrival must start at least one new
    // selection, and TimelineGeneration matching FoundSetGeneration shows that the latest
    // selection came from the timeline.
    Start();
    ShowTab(TimelineTab);
    const int generation = FoundSetGeneration;
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, BarPoint(QStyle::SC_ScrollBarSubPage));
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_GE(FoundSetGeneration, generation + 1) << "the focus arriving selects";
    EXPECT_EQ(TimelineGeneration, FoundSetGeneration);
}

// Positions 0 ... 1800, page steps of 200 on period starts, lines of 20.
TEST_F(ControlInputTest, TimelineKeysMoveByTheDesignsSteps)
{
    // Trace from 1800: PageUp 1600, PageUp 1400; Left and Up each take one line of 20 (1380,
    // 1360); Down adds 20 (1380); PageDown adds 200 (1580); End gives 1800, and Right there stays
    // at 1800.
    Start();
    ShowTab(TimelineTab);
    Bar()->setFocus();
    QTest::keyClick(Bar(), Qt::Key_PageUp);
    EXPECT_EQ(Bar()->Position(), 1600);
    EXPECT_EQ(Dates(), std::make_pair(QString("1811"), QString("1902")));
    EXPECT_EQ(TimelineGeneration, FoundSetGeneration) << "a page step selects at once";
    QTest::keyClick(Bar(), Qt::Key_PageUp);
    EXPECT_EQ(Bar()->Position(), 1400);
    QTest::keyClick(Bar(), Qt::Key_Left);
    EXPECT_EQ(Bar()->Position(), 1380);
    QTest::keyClick(Bar(), Qt::Key_Up);
    EXPECT_EQ(Bar()->Position(), 1360);
    QTest::keyClick(Bar(), Qt::Key_Down);
    EXPECT_EQ(Bar()->Position(), 1380);
    QTest::keyClick(Bar(), Qt::Key_PageDown);
    EXPECT_EQ(Bar()->Position(), 1580);
    QTest::keyClick(Bar(), Qt::Key_End);
    EXPECT_EQ(Bar()->Position(), 1800);
    EXPECT_EQ(Dates(), std::make_pair(QString("1902"), QString("2001")));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Bar(), Qt::Key_Right);
    EXPECT_EQ(Bar()->Position(), 1800);
}

// Return selects exactly once more; Home opens the explore screen and leaves both the shared
// position and the bar at 1600, instead of sending the bar to its minimum.
TEST_F(ControlInputTest, TimelineEnterSelectsAndHomeExploresWithoutMoving)
{
    Start();
    ShowTab(TimelineTab);
    Bar()->setFocus();
    QTest::keyClick(Bar(), Qt::Key_PageUp);
    const int generation = FoundSetGeneration;
    QTest::keyClick(Bar(), Qt::Key_Return);
    EXPECT_EQ(FoundSetGeneration, generation + 1);
    QTest::keyClick(Bar(), Qt::Key_Home);
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(TimelinePosition, 1600);
    EXPECT_EQ(Bar()->Position(), 1600);
}

// The thumb is as long as the page of 321; dragged it stops at 1480, the
// end of its track, and at 1800 it stands there too.
TEST_F(ControlInputTest, TimelineThumbReachesTheEndOfItsTrack)
{
    // The thumb is dragged 40 pixels left and then 200 pixels right, past the end of its track,
    // and stops at 1480; at rest it still ends flush with the groove.
    Start();
    ShowTab(TimelineTab);
    EXPECT_EQ(BarRect(QStyle::SC_ScrollBarSlider).right(), BarRect(QStyle::SC_ScrollBarGroove).right());
    const QPoint thumb = BarPoint(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(Bar(), Qt::LeftButton, {}, thumb);
    QTest::mouseMove(Bar(), thumb - QPoint(40, 0));
    QTest::mouseMove(Bar(), thumb + QPoint(200, 0));
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, thumb + QPoint(200, 0));
    EXPECT_EQ(Bar()->Position(), 1480);
    EXPECT_EQ(TimelineStep, 30);
    EXPECT_EQ(BarRect(QStyle::SC_ScrollBarSlider).right(), BarRect(QStyle::SC_ScrollBarGroove).right());
}

// The wheel moves by lines and the selection follows a second later.
TEST_F(ControlInputTest, TimelineWheelUpdatesTheSpan)
{
    Start();
    ShowTab(TimelineTab);
    // Three wheel lines per 120-unit notch make one notch three lines of 20, so 1800 becomes 1740.
    QApplication::setWheelScrollLines(3);
    const QPoint at = BarPoint(QStyle::SC_ScrollBarSlider);
    QWheelEvent wheel(at, Bar()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Bar(), &wheel);
    // Three lines of 20: 1740, step 35: 1811 + 3 x 91 / 4 to 1902 + 3 x 99 / 4.
    EXPECT_EQ(Bar()->Position(), 1740);
    EXPECT_EQ(TimelinePosition, 1740);
    EXPECT_EQ(Dates(), std::make_pair(QString("1879"), QString("1976")));
    // The selection waits on this timer; Fire runs it now instead of waiting a second.
    WindowTimer* search = Timeline()->findChild<WindowTimer*>("SearchTimer");
    EXPECT_TRUE(search->Enabled());
    search->Fire();
    EXPECT_EQ(TimelineGeneration, FoundSetGeneration);
}

// The bar's own menu would move it behind the sheet's back: the window's
// menu comes up instead.
TEST_F(ControlInputTest, TimelineBarRightClickShowsTheWindowMenu)
{
    Start();
    ShowTab(TimelineTab);
    // The popup is checked by its object name; TearDown's CloseMenus takes it down again.
    QTest::mouseClick(Bar(), Qt::RightButton, {}, BarPoint(QStyle::SC_ScrollBarSlider));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), "HomeMenu");
}

// Qt gives the bar the focus back when its tab or its window comes back:
// that chooses no period.
TEST_F(ControlInputTest, ShowingTheTimelineAgainSelectsNothing)
{
    // The tabs are clicked through the tab bar, so Qt moves the focus as it does for a user, and
    // the bar gets the focus back when its tab returns.
    Start();
    QTabBar* tabs = Child<QTabWidget>("HomeTabs")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TimelineTab).center());
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, BarPoint(QStyle::SC_ScrollBarSubPage));
    ASSERT_TRUE(Bar()->hasFocus());
    const int generation = FoundSetGeneration;
    auto* flash = ATHomeWin->findChild<WindowTimer*>("MMFlashTimer");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(GoToTab).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TimelineTab).center());
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_EQ(FoundSetGeneration, generation);
    // The flash timer staying off shows that the places found do not flash again on the return.
    EXPECT_FALSE(flash->Enabled()) << "the places found flash again";
    // Home hides the home window. Showing it again and activating it returns the focus to the bar,
    // and that must not select either.
    QTest::keyClick(Bar(), Qt::Key_Home);
    ASSERT_FALSE(ATHomeWin->isVisible());
    ATExplore->hide();
    ATHomeWin->show();
    ASSERT_TRUE(ActivateWindow(ATHomeWin));
    EXPECT_EQ(FoundSetGeneration, generation) << "coming back to the window";
}

// "View from 1902 - to - 2001" reads as one line of words: one space
// between its parts, whatever the dates, and none of them cut off.
TEST_F(ControlInputTest, TimelineDatesReadAsOneEvenlySpacedLine)
{
    Start();
    ShowTab(TimelineTab);
    // Every label is measured with the first label's font. Each must be wide enough for its text
    // and sit on the same line, and each gap must be one space wide.
    auto expectOneSpaceApart = [this](const char* dates) {
        QLabel* parts[] = {Child<QLabel>("ViewFromLabel"), Child<QLabel>("DateFrom"), Child<QLabel>("ToLabel"),
                           Child<QLabel>("DateTo")};
        const QFontMetrics metrics = parts[0]->fontMetrics();
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(parts[i]->contentsRect().width(), metrics.horizontalAdvance(parts[i]->text())) << dates << i;
            EXPECT_EQ(parts[i]->y(), parts[0]->y()) << dates << i;
            if (i > 0) {
                EXPECT_EQ(parts[i]->x() - parts[i - 1]->x() - metrics.horizontalAdvance(parts[i - 1]->text()),
                          metrics.horizontalAdvance(' '))
                    << dates << " before part " << i;
            }
        }
    };
    expectOneSpaceApart("1902 to 2001");
    // Nine page steps of 200 from 1800 reach 0, where the dates read "---" to "55 BC".
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, BarPoint(QStyle::SC_ScrollBarSubPage));
    ASSERT_EQ(Dates(), std::make_pair(QString("---"), QString("55 BC")));
    expectOneSpaceApart("--- to 55 BC");
}

// --- Go To tab -----------------------------------------------------------

TEST_F(ControlInputTest, MarkCheckBoxClicksBetweenUncheckedAndChecked)
{
    // The click at x = 6 lands on the indicator. Two clicks must go back to unchecked with no
    // partial state between them.
    Start();
    auto* box = Child<QCheckBox>("MarkCheckBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(box->checkState(), Qt::Checked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// A click on row 3 copies its text into the edit; Return, sent to whichever widget then holds the
// focus, must explore that place.
TEST_F(ControlInputTest, EnterAfterClickingAPlaceInTheListGoesThere)
{
    Start();
    QListWidget* list = ATHomeWin->GoTo()->List();
    QListWidgetItem* item = list->item(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    ASSERT_EQ(ATHomeWin->GoTo()->Edit()->text(), item->text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(ExplorePlace, FindPlaceByName(item->text().toStdString()));
}

// Enter presses a button that has the focus, as on the Search tab.
TEST_F(ControlInputTest, EnterPressesTheFocusedButton)
{
    // The search finds one place, and Return on the focused Search button runs the search without
    // opening the explore screen.
    Start();
    ShowTab(SearchTab);
    Child<QLineEdit>("FText0")->setText("Place07");
    auto* search = Child<QPushButton>("SearchButton");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(LastSearchCount, 1);
    EXPECT_FALSE(ATExplore->isVisible());
}

// Typing moves the list to a row starting with "Place1". Down selects the next row and copies its
// text into the edit; two Ups end one row above the start, and the highlighted place follows the
// text.
TEST_F(ControlInputTest, UpAndDownInTheGoToTextMoveThroughTheList)
{
    Start();
    QLineEdit* edit = ATHomeWin->GoTo()->Edit();
    QListWidget* list = ATHomeWin->GoTo()->List();
    edit->setFocus();
    QTest::keyClicks(edit, "place1");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->text().startsWith("Place1", Qt::CaseInsensitive))
        << "the list follows the typing";
    const int row = list->currentRow();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), row + 1);
    EXPECT_EQ(edit->text(), list->item(row + 1)->text());
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), list->item(row - 1)->text());
    EXPECT_EQ(ATHomeWin->HighlightedPlace(), FindPlaceByName(edit->text().toStdString()));
}

struct HomeKeyCase {
    int tab;
    const char* control;
};

class HomeKeyEverywhere : public ControlInputTest, public ::testing::WithParamInterface<HomeKeyCase> {};

// The window sees Home before the control that has the focus.
TEST_P(HomeKeyEverywhere, GoesToTheExploreScreen)
{
    // The Go To combo is given the focus through its line edit, the widget that takes the keys.
    Start();
    ShowTab(GetParam().tab);
    QWidget* control = Child<QWidget>(GetParam().control);
    if (auto* combo = qobject_cast<GoToCombo*>(control))
        control = combo->Edit();
    control->setFocus();
    ASSERT_TRUE(control->hasFocus()) << GetParam().control;
    QTest::keyClick(control, Qt::Key_Home);
    EXPECT_TRUE(ATExplore->isVisible()) << GetParam().control;
    EXPECT_NE(ExplorePlace, -1);
}

INSTANTIATE_TEST_SUITE_P(Controls, HomeKeyEverywhere,
                         ::testing::Values(HomeKeyCase{GoToTab, "GoToCombo"}, HomeKeyCase{GoToTab, "GoButton"},
                                           HomeKeyCase{SearchTab, "FText0"}, HomeKeyCase{TourTab, "TabToDummy"}));

TEST_F(ControlInputTest, HomeKeyInTheListGoesToTheExploreScreen)
{
    Start();
    QListWidget* list = ATHomeWin->GoTo()->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_TRUE(ATExplore->isVisible());
}

// A search that found nothing leaves an empty set: the explore button
// then explores all places rather than show no place.
TEST_F(ControlInputTest, ExploreButtonWithAnEmptyFoundSetGoesToAPlace)
{
    // The empty set comes from a search with no match. The icon click must still explore, at the
    // place nearest (1476, 2510), and must switch off exploring within the set.
    Start();
    ShowTab(SearchTab);
    Child<QLineEdit>("FText0")->setText("nothing like this");
    Child<QPushButton>("SearchButton")->click();
    ASSERT_FALSE(FoundSetNonEmpty());
    ExploreWithinSet = true;
    QWidget* icon = Child<QWidget>("IconImage");
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_EQ(ExplorePlace, NearestPlace(1476, 2510, -1));
    EXPECT_FALSE(ExploreWithinSet);
    EXPECT_GT(ATExplore->TabViewCount(), 0);
}

// --- Layout and looks at each screen size ---------------------------------

struct SizeCase {
    int W, H;
};

class ControlAtSize : public ControlInputTest, public ::testing::WithParamInterface<SizeCase> {};

// A sheet is HomeTabs less 8 wide and less 30 high, centred, and the Go
// button stands m = W x 14 / 800 from its right edge.
TEST_P(ControlAtSize, SheetsHaveTheRulesSize)
{
    // The sheet must have equal gaps left and right. For the Go button's margins, W x 14 / 800 and
    // H x 14 / 600 both give 17 at 1024 x 768 and 14 at 800 x 600, after integer division.
    const auto [W, H] = GetParam();
    Start(W, H);
    auto* tabs = Child<QTabWidget>("HomeTabs");
    QWidget* sheet = tabs->widget(GoToTab);
    EXPECT_EQ(sheet->size(), QSize(tabs->width() - 8, tabs->height() - 30));
    const QRect inTabs(sheet->mapTo(tabs, QPoint(0, 0)), sheet->size());
    EXPECT_EQ(inTabs.left(), tabs->width() - 1 - inTabs.right());
    auto* go = Child<QPushButton>("GoButton");
    EXPECT_EQ(sheet->width() - go->geometry().right() - 1, W * 14 / 800);
    EXPECT_EQ(sheet->height() - go->geometry().bottom() - 1, H * 14 / 600);
}

// The block of box, date panel, gap and bar is 338 high, centred; the date
// panel lies below the box's own scroll bar; the labels are readable.
TEST_P(ControlAtSize, TimelineBlockFollowsTheRule)
{
    // F is the margin above the 338-high block: a 500-high sheet gives (500 - 338) / 2 = 81.
    // Label5 must be centred in the margin below the block.
    const auto [W, H] = GetParam();
    Start(W, H);
    ShowTab(TimelineTab);
    TimelineSheet* sheet = Timeline();
    const int F = (sheet->height() - 338) / 2;
    auto* box = sheet->Box();
    EXPECT_EQ(box->y(), F);
    EXPECT_EQ(Bar()->geometry().bottom() + 1, F + 338);
    auto* fromTo = sheet->findChild<QWidget*>("FromToPanel");
    EXPECT_EQ(fromTo->y(), box->geometry().bottom() + 1) << "not over the box's scroll bar";
    EXPECT_EQ(Bar()->y(), fromTo->geometry().bottom() + 1 + 12);
    auto* label5 = sheet->findChild<QLabel*>("Label5");
    EXPECT_EQ(label5->y(), sheet->height() - (F + label5->height()) / 2);
    QWidget* strip = box->widget();
    // Each date label must be the widget found at its own centre, so nothing covers it, and it
    // must end inside the strip.
    for (int k = 1; k <= 9; ++k) {
        auto* date = sheet->findChild<QLabel*>(QString("TimeDate%1").arg(k));
        EXPECT_EQ(strip->childAt(date->geometry().center()), date) << "TimeDate" << k << " is covered";
        EXPECT_LE(date->geometry().bottom(), strip->height());
    }
    for (int k = 1; k <= 10; ++k) {
        auto* title = sheet->findChild<QLabel*>(QString("TimeLabel%1").arg(k));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_LE(title->geometry().bottom(), title->parentWidget()->height());
    }
}

// Every tab caption fits its tab.
TEST_P(ControlAtSize, TabCaptionsFit)
{
    const auto [W, H] = GetParam();
    Start(W, H);
    QTabBar* bar = Child<QTabWidget>("HomeTabs")->tabBar();
    // The style's horizontal tab padding is added to each caption's width before it is compared
    // with the tab's width.
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + padding, bar->tabRect(i).width())
            << bar->tabText(i).toStdString();
}

// A place dot is the s x s ellipse, s = 2H / 600: a full 2 x 2 at 600 and 768 lines.
TEST_P(ControlAtSize, MarkedPlacesAreFullDots)
{
    const auto [W, H] = GetParam();
    Start(W, H);
    auto* box = Child<QCheckBox>("MarkCheckBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Integer division gives s = 2 at 600 and 768 lines and 3 at 1024. A 2 x 2 dot must have all
    // four pixels lit; a larger one is checked at the middle of each edge, for s = 3 at (1, 0),
    // (1, 2), (0, 1) and (2, 1) from its corner.
    const int s = 2 * H / 600;
    const QPoint p = ATHomeWin->MiniMapPixel(PlaceAt(5).X, PlaceAt(5).Y);
    const QImage& canvas = ATHomeWin->MiniMap()->Canvas();
    const QPoint corner = p - QPoint(s / 2, s / 2);
    if (s == 2) {
        for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            EXPECT_EQ(canvas.pixelColor(corner + d), LightYellow) << d.x() << "," << d.y();
    } else {
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(s / 2, 0)), LightYellow);
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(s / 2, s - 1)), LightYellow);
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(0, s / 2)), LightYellow);
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(s - 1, s / 2)), LightYellow);
    }
}

// The three screen sizes the control screen runs at.
INSTANTIATE_TEST_SUITE_P(Screens, ControlAtSize,
                         ::testing::Values(SizeCase{800, 600}, SizeCase{1024, 768}, SizeCase{1280, 1024}));

// Disabled controls look disabled; the tour titles are readable.
TEST_F(ControlInputTest, TourAndSearchControlsAreReadable)
{
    Start();
    ShowTab(TourTab);
    // Tour entry 19 must be disabled; it is then checked for a disabled text colour other than
    // black, while entry 0 stays black.
    auto* enabledTitle = Child<QLabel>("TourTitle0");
    auto* disabledTitle = Child<QLabel>("TourTitle19");
    ASSERT_FALSE(disabledTitle->isEnabled());
    EXPECT_EQ(enabledTitle->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    EXPECT_NE(disabledTitle->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
    const QImage sheet = Child<QWidget>("TourSheet")->grab().toImage();
    // The sheet's top-left pixel must show the sheet's own colour, so the dummy focus box draws
    // nothing there.
    EXPECT_EQ(sheet.pixelColor(0, 0), QColor(0, 40, 64)) << "the dummy box shows nothing";
    ShowTab(SearchTab);
    auto* fSet = Child<QCheckBox>("FSetCheckBox");
    ASSERT_FALSE(fSet->isEnabled());
    EXPECT_NE(fSet->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
}

} // namespace
