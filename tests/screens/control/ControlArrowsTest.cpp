// The arrows of every scroll bar and spin box stand out from their buttons,
// under each of Qt's styles and with a light or a dark desktop palette;
// and a click on an arrow steps the control.
#include "support/RealInput.h"

#include "data/TimelinePeriods.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/TimelineScrollBar.h"
#include "screens/control/TimelineSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/info/HelpWindow.h"
#include "support/ProgramFixture.h"

#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Indices of the HomeTabs pages these tests show; index 1 is not used here.
enum Tab { GoToTab = 0, TimelineTab = 2, TourTab = 3, SlideshowTab = 4 };

// One run's setup: the Qt style name passed to QApplication::setStyle, and whether a dark palette
// replaces the desktop's.
struct ArrowCase {
    const char* style;
    bool darkDesktop;
};

// Lets gtest name each parameter in its output as, for example, "Fusion on a dark desktop".
void PrintTo(const ArrowCase& c, std::ostream* out)
{
    *out << c.style << (c.darkDesktop ? " on a dark desktop" : " on a light desktop");
}

// Fills a slider option from the bar's live range, steps and position so the style returns the
// same part rectangle that the bar paints; the Horizontal state flag is set as well as the
// orientation field.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = false;
    option.subControls = QStyle::SC_All;
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Both step directions are marked enabled, so the style lays out an up and a down button whatever
// the current value.
QRect SpinBoxPart(QSpinBox* box, QStyle::SubControl part)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, part, box);
}

// The pixels inside an arrow button, its edges left out, whose brightness
// differs clearly from the button's own colour (the commonest there).
int ArrowPixels(QWidget* control, QRect button)
{
    // The part rectangles are in the control's own coordinates, and so is the grabbed image.
    const QImage image = control->grab().toImage();
    // Two pixels come off each side to leave out the button's border; the intersection keeps the
    // scan inside the image, and an empty rectangle gives 0.
    const QRect inside = button.adjusted(2, 2, -2, -2) & image.rect();
    QMap<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the button's face; the start value loses to any colour
    // that was counted.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // Counts pixels at least 96 grey levels from the face: with a face at grey 200, a pixel at 90
    // counts and one at 150 does not.
    int standing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) >= 96)
                ++standing;
    return standing;
}

// Style and palette are set before StartControlScreen, so the windows are built under them;
// TearDown puts both back because they apply to the whole application.
class ControlArrowsTest : public ProgramFixture, public ::testing::WithParamInterface<ArrowCase> {
protected:
    void SetUp() override
    {
        savedStyle = QApplication::style()->name();
        savedPalette = QApplication::palette();
        QApplication::setStyle(GetParam().style);
        if (GetParam().darkDesktop)
            QApplication::setPalette(QPalette(QColor(53, 53, 53), QColor(42, 42, 42)));
        // Starting at the end lets the timeline test expect a single back arrow to land on 1780.
        TimelinePosition = TimelineMaximum;
        StartControlScreen(800, 600);
        ASSERT_FALSE(QuitRequested);
        ATHomeWin->show();
        ASSERT_TRUE(ActivateWindow(ATHomeWin));
    }
    void TearDown() override
    {
        ATHomeWin->hide();
        ATHelpWin->hide();
        // The spin-box test leaves the interval at 5000; it goes back to 6000, the value that
        // test's first up click turns into 7000.
        ShowIntervalMs = 6000;
        QApplication::setPalette(savedPalette);
        QApplication::setStyle(savedStyle);
    }
    void ShowTab(int index) { ATHomeWin->findChild<QTabWidget*>("HomeTabs")->setCurrentIndex(index); }
    // Each arrow button needs at least four pixels that stand out. ASSERT_NE ends only this helper
    // when the bar is missing.
    void ExpectArrowsShow(QScrollBar* bar, const char* where)
    {
        ASSERT_NE(bar, nullptr) << where;
        for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine})
            EXPECT_GE(ArrowPixels(bar, ScrollBarPart(bar, arrow)), 4)
                << where << (arrow == QStyle::SC_ScrollBarSubLine ? ", first arrow" : ", second arrow");
    }

    QString savedStyle;
    QPalette savedPalette;
};

// Each tab is shown before its bars are checked, so they are grabbed as they appear there; the
// help window is shown for the same reason and hidden again in TearDown.
TEST_P(ControlArrowsTest, ScrollBarArrowsStandOutFromTheirButtons)
{
    ShowTab(GoToTab);
    ExpectArrowsShow(ATHomeWin->findChild<GoToCombo*>("GoToCombo")->List()->verticalScrollBar(), "Go To list");
    ShowTab(TimelineTab);
    ExpectArrowsShow(ATHomeWin->findChild<QScrollArea*>("TimeScrollBox")->horizontalScrollBar(), "timeline box");
    ExpectArrowsShow(ATHomeWin->findChild<TimelineScrollBar*>("TimeScrollBar"), "timeline bar");
    ShowTab(TourTab);
    ExpectArrowsShow(ATHomeWin->findChild<QScrollArea*>("TourBox")->verticalScrollBar(), "tour box");
    ATHelpWin->show();
    ExpectArrowsShow(ATHelpWin->HelpText()->verticalScrollBar(), "help text");
}

// The arrows are the only way to change the seconds per image.
TEST_P(ControlArrowsTest, TheSecondsPerImageArrowsShowAndStep)
{
    // One up click takes 6 seconds to 7, which must reach ShowIntervalMs as 7000 ms; two down
    // clicks then give 5.
    ShowTab(SlideshowTab);
    auto* seconds = ATHomeWin->findChild<QSpinBox*>("CSpinEdit1");
    ASSERT_TRUE(seconds->isVisible());
    for (QStyle::SubControl arrow : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown})
        EXPECT_GE(ArrowPixels(seconds, SpinBoxPart(seconds, arrow)), 4)
            << (arrow == QStyle::SC_SpinBoxUp ? "up" : "down");
    // The click lands at the centre of the up button that was just checked for its arrow.
    QTest::mouseClick(seconds, Qt::LeftButton, {}, SpinBoxPart(seconds, QStyle::SC_SpinBoxUp).center());
    EXPECT_EQ(seconds->value(), 7);
    EXPECT_EQ(ShowIntervalMs, 7000);
    QTest::mouseClick(seconds, Qt::LeftButton, {}, SpinBoxPart(seconds, QStyle::SC_SpinBoxDown).center());
    QTest::mouseClick(seconds, Qt::LeftButton, {}, SpinBoxPart(seconds, QStyle::SC_SpinBoxDown).center());
    EXPECT_EQ(seconds->value(), 5);
}

// A click on the first arrow steps the bar back one line from its maximum.
TEST_P(ControlArrowsTest, TheTimelineArrowsStepByALine)
{
    ShowTab(TimelineTab);
    auto* bar = ATHomeWin->findChild<TimelineScrollBar*>("TimeScrollBar");
    QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarSubLine).center());
    EXPECT_EQ(bar->Position(), 1780);
}

// Two styles, each with a light and a dark palette: four runs of every test.
INSTANTIATE_TEST_SUITE_P(Styles, ControlArrowsTest,
                         ::testing::Values(ArrowCase{"Fusion", false}, ArrowCase{"Fusion", true},
                                           ArrowCase{"Windows", false}, ArrowCase{"Windows", true}));

} // namespace
