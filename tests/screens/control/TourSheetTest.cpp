/*
 * Tests the tour sheet on the home window's fourth tab. Topic panels stand in a five-column grid.
 * Choosing a topic builds a found set from places whose views carry that topic's maskA bits, and
 * lights the topic's panel. The coast topic also switches on a tour order that links the coast
 * places. Arrow keys move the lit panel. An optional tour-titles file written before start-up
 * replaces the edition's panels with the data set's own. Error reports are captured into reports
 * and unhooked in TearDown.
 */
#include "data/FoundSet.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/TourTopics.h"
#include "platform/ErrorReport.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/TourSheet.h"
#include "support/Clicks.h"
#include "support/ProgramFixture.h"
#include "support/TestRegion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

// Places 23, 17, 11, 2 and 0 have coast views (topic 5); place 4 has a
// castle (topic 4) and place 9 a garden (topic 11).
class TourSheetTest : public ProgramFixture {
protected:
    // A data set's own tour titles, written before the program starts.
    virtual std::string TourTitles() const { return {}; }

    void SetUp() override
    {
        // With no titles the file is not written at all, so the edition's own topics are used.
        if (!TourTitles().empty())
            data.Write(TourTitlesFileName, TourTitles());
        RegionDescription region = PointRegion(StaggeredPoints(24));
        // Only the first view of each coast place gets the coast mask; other views keep their
        // defaults.
        for (int p : {23, 17, 11, 2, 0})
            region.places[p].views[0].maskA = TourTopics[CoastTopic].maskA;
        region.places[4].views[1].maskA = TourTopics[4].maskA;
        region.places[9].views[0].maskA = TourTopics[11].maskA;
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(region)));
        StartProgram();
        ASSERT_FALSE(QuitRequested);
        // No topic is lit at the start, which the NothingLitChoosesTheFirst key case depends on.
        SelectedTour = -1;
        // The lambda captures this, so TearDown must clear the reporter before the fixture is
        // destroyed.
        SetErrorReporter([this](const std::string& text) { reports.push_back(text); });
        ATHomeWin->findChild<QTabWidget*>("HomeTabs")->setCurrentIndex(3);
        sheet = ATHomeWin->findChild<TourSheet*>("TourSheet");
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override { SetErrorReporter({}); }

    void Click(QWidget* widget) { ClickAt(widget, widget->rect().center()); }

    TourSheet* sheet = nullptr;
    std::vector<std::string> reports;
};

TEST_F(TourSheetTest, PanelsStandInFiveColumnsAndDisabledOnesCannotBeChosen)
{
    // Panel 7 is row 7 / 5 = 1, column 7 % 5 = 2; each cell is 152 pixels, a 150-pixel panel plus
    // 2 of gap.
    EXPECT_EQ(sheet->Panel(7)->geometry(), QRect(2 * 152, 1 * 152, 150, 150));
    for (int n = 0; n < TourTopicCount; ++n)
        EXPECT_EQ(sheet->Panel(n)->isEnabled(), TourTopics[n].enabled) << n;
    const int generation = FoundSetGeneration;
    // Topic 19 is disabled, so choosing it lights nothing and leaves the found set untouched.
    sheet->ChooseTopic(19); // "Mazes"
    EXPECT_EQ(SelectedTour, -1);
    EXPECT_EQ(FoundSetGeneration, generation);
}

TEST_F(TourSheetTest, ChoosingATopicFindsItsPlacesAndLightsItsPanel)
{
    // A click on the title inside the panel chooses the panel's topic, just as the image click
    // below does.
    Click(sheet->Panel(4)->findChild<QWidget*>("TourTitle4"));
    EXPECT_EQ(SelectedTour, 4);
    EXPECT_TRUE(IsInFoundSet(4));
    EXPECT_FALSE(IsInFoundSet(9));
    EXPECT_EQ(TourGeneration, FoundSetGeneration);
    // Light grey 236 less 0x24 in red and green; mid grey 206 likewise.
    EXPECT_EQ(sheet->Panel(4)->palette().color(QPalette::Window), QColor(200, 200, 236));
    EXPECT_EQ(sheet->Panel(4)->frameShadow(), QFrame::Sunken);
    Click(sheet->Panel(11)->findChild<QWidget*>("TourImage11"));
    EXPECT_EQ(SelectedTour, 11);
    EXPECT_EQ(sheet->Panel(11)->palette().color(QPalette::Window), QColor(170, 170, 206));
    // The panel lit before goes back to light grey and a raised frame once another topic is
    // chosen.
    EXPECT_EQ(sheet->Panel(4)->palette().color(QPalette::Window), QColor(236, 236, 236));
    EXPECT_EQ(sheet->Panel(4)->frameShadow(), QFrame::Raised);
    EXPECT_TRUE(ATHomeWin->findChild<WindowTimer*>("MMFlashTimer")->Enabled());
}

TEST_F(TourSheetTest, CoastTopicLinksTheCoastRing)
{
    // Places 23, 17, 11, 2 and 0 form the coast ring; from place 0, last in that list, the next
    // across wraps to 23.
    sheet->ChooseTopic(CoastTopic);
    EXPECT_TRUE(TourOrderActive);
    EXPECT_EQ(NextAcross(0), 23);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TourSheetTest, CoastPlaceMissingFromTheTopicIsReported)
{
    // Clearing the mask on place 11's first view takes it out of the found set; the ring still
    // switches on but reports the gap.
    ViewAt(PlaceAt(11).FirstView).CategoryMaskA = 0;
    sheet->ChooseTopic(CoastTopic);
    EXPECT_EQ(reports, std::vector<std::string>{"List mis-match: place 11 not in found set"});
    EXPECT_TRUE(TourOrderActive);
}

// name becomes the test's suffix; from below zero means no topic is chosen before the key.
struct KeyCase {
    const char* name;
    int from;
    int key;
    int to;
};

class TourKeys : public TourSheetTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TourKeys, ArrowsMoveWithinRowsAndNeverOntoDisabledPanels)
{
    if (GetParam().from >= 0)
        sheet->ChooseTopic(GetParam().from);
    // TabToDummyKey returns true when the key is one it handles; the selection is read from
    // SelectedTour afterwards.
    EXPECT_TRUE(sheet->TabToDummyKey(GetParam().key));
    EXPECT_EQ(SelectedTour, GetParam().to);
}

// With five columns, Up from 7 gives 7 - 5 = 2 and Down from 2 gives 7. Panel 4 ends a row and
// panel 5 starts one, so Right from 4 and Left from 5 stay put.
INSTANTIATE_TEST_SUITE_P(
    Keys, TourKeys,
    ::testing::Values(KeyCase{"RightAtRowEnd", 4, Qt::Key_Right, 4}, KeyCase{"RightTowardsDisabled", 5, Qt::Key_Right, 5},
                      KeyCase{"Right", 7, Qt::Key_Right, 8}, KeyCase{"LeftAtRowStart", 5, Qt::Key_Left, 5},
                      KeyCase{"Left", 8, Qt::Key_Left, 7}, KeyCase{"Up", 7, Qt::Key_Up, 2},
                      KeyCase{"UpFromTopRow", 3, Qt::Key_Up, 3}, KeyCase{"DownOntoDisabled", 28, Qt::Key_Down, 28},
                      KeyCase{"DownFromLastRows", 30, Qt::Key_Down, 30}, KeyCase{"Down", 2, Qt::Key_Down, 7},
                      KeyCase{"NothingLitChoosesTheFirst", -1, Qt::Key_Left, 0},
                      KeyCase{"EnterChoosesAgain", 8, Qt::Key_Return, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A data set with tours of its own: Boats on panel 0, the featured panel,
// and "Castle walls" on panel 4, whose bit place 4 has; nothing else.
class OwnTourSheetTest : public TourSheetTest {
protected:
    // Line n titles panel n. Empty lines, and lines past the last one, leave their panels disabled
    // and hidden.
    std::string TourTitles() const override { return "Boats\nDivezaviv Izazoda\n\n\nCastle walls\n"; }
};

TEST_F(OwnTourSheetTest, ThePanelsAreTheDataSetsOwn)
{
    EXPECT_EQ(sheet->Panel(0)->findChild<QLabel*>("TourTitle0")->text(), "Boats");
    EXPECT_EQ(sheet->Panel(4)->findChild<QLabel*>("TourTitle4")->text(), "Castle walls");
    EXPECT_TRUE(sheet->Panel(4)->isEnabled());
    for (int hidden : {2, CoastTopic, 11}) {
        EXPECT_FALSE(sheet->Panel(hidden)->isEnabled()) << hidden;
        EXPECT_TRUE(sheet->Panel(hidden)->isHidden()) << hidden;
    }
    // A topic of the edition that the data set leaves out cannot be chosen.
    const int generation = FoundSetGeneration;
    // Topic 11 still has place 9's view, but its panel is hidden, so choosing it changes nothing.
    sheet->ChooseTopic(11);
    EXPECT_EQ(SelectedTour, -1);
    EXPECT_EQ(FoundSetGeneration, generation);
    // A click on the panel itself, not only on its title or image, chooses it.
    Click(sheet->Panel(4));
    EXPECT_EQ(SelectedTour, 4);
    EXPECT_TRUE(IsInFoundSet(4));
    EXPECT_FALSE(IsInFoundSet(9));
}

TEST_F(TourSheetTest, ShowingTheTabAgainRerunsTheLitTopic)
{
    sheet->ChooseTopic(4);
    std::string t1 = "Place09", t2, t3, t4;
    // Searching for the text "Place09" replaces the tour's found set with one place.
    ASSERT_EQ(FindText(t1, t2, t3, t4, false, true, false), 1);
    auto* tabs = ATHomeWin->findChild<QTabWidget*>("HomeTabs");
    tabs->setCurrentIndex(1);
    // Coming back to the tab reruns the lit topic, so place 4 is found again rather than place 9.
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(IsInFoundSet(4));
    EXPECT_FALSE(IsInFoundSet(9));
    EXPECT_EQ(TourGeneration, FoundSetGeneration);
}

} // namespace
