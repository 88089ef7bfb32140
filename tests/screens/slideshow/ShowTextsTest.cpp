/*
 * Tests where and how the slideshow places its texts in each mode that the home window's radio
 * buttons choose. In caption mode the caption sits below or beside the picture. In product-text
 * mode the header goes below or beside the picture and product texts scroll across the window. In
 * title mode the header scrolls, paced to the picture interval. Start picks the mode before
 * choosing the coast show. Most tests call StopFrameTimer and then Tick by hand, so each text
 * position is an exact count of ticks. The title-pace test also swaps in a fake clock through
 * Texts().Now.
 */
#include "support/RealInput.h"

#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/WindowTimer.h"
#include "program/FrameTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/slideshow/ShowFixture.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowTexts.h"
#include "screens/slideshow/ShowWindow.h"

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

class ShowTextsTest : public ShowFixture {
protected:
    void Start(const char* modeButton, int width = 800, int height = 600)
    {
        StartShowProgram(ShowRegion(), width, height);
        ATHomeWin->findChild<QRadioButton*>(modeButton)->setChecked(true);
        Sheet()->ChooseShow(ShowKindCoast);
    }
    ShowTexts& Texts() const { return ATShowWin->Texts(); }
    // This returns nullptr when no child has the name, so a wrong name crashes rather than
    // failing.
    QWidget* Child(const char* name) const { return ATShowWin->findChild<QWidget*>(name); }
    QString Caption() const { return ATShowWin->findChild<QTextEdit*>("CapSpace")->toPlainText(); }
    // Ticks until the strip starts another text; the text it started.
    QString NextProductText()
    {
        const QString current = Texts().ScrollText();
        // The cap of 100000 ticks makes a strip that never changes return the same text, failing
        // the comparison instead of hanging.
        for (int i = 0; i < 100000 && Texts().ScrollText() == current; ++i)
            Texts().Tick();
        return Texts().ScrollText();
    }
};

TEST_F(ShowTextsTest, CaptionsStandBelowALandscapePictureAndAtTheBottomBesideAnUprightOne)
{
    Start("RadioButton3");
    OpenShow(11);
    // On the map: the place's name, at the bottom.
    EXPECT_TRUE(Child("CapSpace")->isVisible());
    EXPECT_EQ(Caption(), "Place11");
    EXPECT_EQ(Child("CapSpace")->y(), 540);
    RunZoom();
    // Halfway between the picture's bottom (512) and the lower position (540).
    EXPECT_EQ(Child("CapSpace")->y(), 526);
    EXPECT_EQ(Caption(), "Place11: View 0\nCaption of Place11 0");
    EXPECT_FALSE(Child("PlacenamePanel")->isVisible());
    Timer("BackToMapTimer")->Fire();
    Timer("NewMapPlaceTimer")->Fire();
    RunZoom(); // place 2: an upright first view
    EXPECT_EQ(Child("CapSpace")->y(), 540);
    // An upright view is shown in its own picture widget, and the landscape one is hidden.
    EXPECT_TRUE(Child("PortPicture")->isVisible());
    EXPECT_FALSE(Child("LanPicture")->isVisible());
}

TEST_F(ShowTextsTest, ProductTextModePutsTheHeaderBelowOrBesideThePicture)
{
    Start("RadioButton1");
    OpenShow(11);
    EXPECT_FALSE(Child("CapSpace")->isVisible());
    RunZoom();
    EXPECT_TRUE(Child("PlacenamePanel")->isVisible());
    EXPECT_FALSE(Child("PlacenameMemo")->isVisible());
    // The header joins the name and the view title with the region's ": " separator.
    EXPECT_EQ(ATShowWin->findChild<QLabel*>("PlacenamePanel")->text(), "Place11: View 0");
    Timer("BackToMapTimer")->Fire();
    EXPECT_FALSE(Child("PlacenamePanel")->isVisible());
    EXPECT_TRUE(Child("TextScrollBox")->isVisible()); // the product text goes on over the map
    Timer("NewMapPlaceTimer")->Fire();
    RunZoom();
    // Place 2's first view is upright, so the header moves from the panel to the memo beside the
    // picture.
    EXPECT_TRUE(Child("PlacenameMemo")->isVisible());
    EXPECT_FALSE(Child("PlacenamePanel")->isVisible());
    EXPECT_EQ(ATShowWin->findChild<QLabel*>("PlacenameMemo")->text(), "Place02: View 0");
}

TEST_F(ShowTextsTest, ProductTextsFollowEachOtherGeneralThenTheShowsOwn)
{
    Start("RadioButton1");
    OpenShow(11);
    // Stopping the frame timer leaves Tick as the only thing that moves the text.
    StopFrameTimer();
    EXPECT_EQ(Texts().ScrollText(), GeneralProductText());
    EXPECT_FALSE(Texts().Timed());
    // The text enters at the right edge and leaves completely at the left.
    EXPECT_EQ(Child("TextPaintBox")->x(), 800);
    // For a 300-pixel text, for example, the travel is 1100: from x = 800 until its right edge
    // leaves x = 0.
    EXPECT_EQ(Texts().Travel(), Child("TextPaintBox")->width() + 800);
    EXPECT_EQ(NextProductText(), ShowKindText(ShowKindCoast));
    // After the show's own text the strip comes back to the general text, so the texts cycle.
    EXPECT_EQ(NextProductText(), GeneralProductText());
    EXPECT_EQ(ShowKindText(ShowKindCoast), "Here we step along the Vozo Zivirezi coast. The full Wisterlea takes you "
                                           "clockwise around the entire coast.");
}

TEST_F(ShowTextsTest, AnExtraTextComesAfterTheShowsOwn)
{
    data.Write("ExtraText.txt", std::string("Brought to you by the county library\r\nsecond line\r\n"));
    Start("RadioButton1");
    OpenShow(11);
    StopFrameTimer();
    EXPECT_EQ(NextProductText(), ShowKindText(ShowKindCoast));
    // Only the first line of the CRLF file is shown; "second line" never appears.
    EXPECT_EQ(NextProductText(), "Brought to you by the county library");
    EXPECT_EQ(NextProductText(), GeneralProductText());
}

TEST_F(ShowTextsTest, AtWidth1024TheProductTextMovesTwoPixelsATick)
{
    Start("RadioButton1", 1024, 768);
    OpenShow(11);
    StopFrameTimer();
    EXPECT_EQ(Texts().Step(), 2);
    EXPECT_EQ(Child("TextPaintBox")->x(), 1024);
    Texts().Tick();
    Texts().Tick();
    // At 2 pixels a tick, two ticks take x from 1024 to 1020.
    EXPECT_EQ(Child("TextPaintBox")->x(), 1020);
    EXPECT_EQ(Texts().Moved(), 4);
}

TEST_F(ShowTextsTest, AScrollingTitleFinishesWithinItsPictureTimeAndLaterOnesKeepItsPace)
{
    std::int64_t now = 1000000;
    Start("RadioButton2");
    // The lambda reads now by reference, so moving now forward is all it takes to make time pass
    // for the strip.
    ATShowWin->Texts().Now = [&now] { return now; };
    ShowIntervalMs = 6000;
    // A value of -1 means the pace is not learnt yet. The first title sets it from the ticks it
    // took.
    TicksPerTitle = -1;
    OpenShow(11);
    EXPECT_FALSE(Child("TextScrollBox")->isVisible());
    EXPECT_EQ(Caption(), "Place11");
    RunZoom();
    StopFrameTimer();
    ASSERT_TRUE(Texts().Timed());
    EXPECT_EQ(Texts().ScrollText(), "Place11: View 0");
    // A header shorter than the strip starts W * 10 / 800 right of centre and
    // moves twice that, less the odd pixel of centring.
    const int tw = Child("TextPaintBox")->width();
    EXPECT_EQ(Child("TextPaintBox")->x(), 10 + (800 - tw) / 2);
    // For a 200-pixel header, x = 10 + 300 = 310 and the travel is 200 + 620 - 800 = 20. For 201
    // pixels, x = 309 and the travel is 19.
    EXPECT_EQ(Texts().Travel(), tw + 2 * (10 + (800 - tw) / 2) - 800);
    now += 3000;
    Texts().Tick();
    // Half the 6000 ms interval has passed, so half the travel has been moved.
    EXPECT_EQ(Texts().Moved(), Texts().Travel() * 3000 / 6000);
    now += 3000;
    Texts().Tick();
    EXPECT_EQ(Texts().Moved(), Texts().Travel());
    // Two ticks finished the first title, so the learnt pace is 2.
    EXPECT_EQ(TicksPerTitle, 2);
    // The next header takes the same two ticks, whatever the clock says.
    Timer("BackToMapTimer")->Fire();
    Timer("NewMapPlaceTimer")->Fire();
    RunZoom();
    StopFrameTimer();
    Texts().Tick();
    // The clock is not advanced here, yet one of the two learnt ticks still moves half the way.
    EXPECT_EQ(Texts().Moved(), Texts().Travel() / 2);
    Texts().Tick();
    EXPECT_EQ(Texts().Moved(), Texts().Travel());
    // New seconds per image: the pace is learnt afresh.
    ATHomeWin->findChild<QSpinBox*>("CSpinEdit1")->setValue(8);
    EXPECT_EQ(TicksPerTitle, -1);
}

TEST_F(ShowTextsTest, ALongTitleRunsFromASixteenthInToASixteenthFromTheRight)
{
    RegionDescription region = ShowRegion();
    // Sixty W's make the header wider than 700 pixels, so it no longer centres.
    region.places[11].views[0].title = std::string(60, 'W');
    StartShowProgram(region);
    ATHomeWin->findChild<QRadioButton*>("RadioButton2")->setChecked(true);
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    RunZoom();
    StopFrameTimer();
    const int tw = Child("TextPaintBox")->width();
    ASSERT_GT(tw + 100, 800);
    // 50 is a sixteenth of 800. The travel ends the header's right edge 50 pixels short of the
    // right side.
    EXPECT_EQ(Child("TextPaintBox")->x(), 50);
    EXPECT_EQ(Texts().Travel(), tw + 100 - 800);
}

// The title on the map is the place's name as the header gives it (its
// first TitleOffset - 2 characters), whatever separates it from the title.
TEST_F(ShowTextsTest, ThePlaceTitleIsThePlacesNameWhateverTheSeparator)
{
    RegionDescription region = ShowRegion();
    region.separator = ", ";
    StartShowProgram(region);
    ATHomeWin->findChild<QRadioButton*>("RadioButton3")->setChecked(true);
    Sheet()->ChooseShow(ShowKindCoast);
    ATHomeWin->show();
    // The home window is activated first so that the real mouse click reaches the mini-map.
    ASSERT_TRUE(ActivateWindow(ATHomeWin));
    QTest::mouseClick(ATHomeWin->MiniMap(), Qt::LeftButton, {}, ATHomeWin->MiniMapPixel(PlaceAt(11).X, PlaceAt(11).Y));
    ASSERT_TRUE(ATShowWin->isVisible());
    ASSERT_EQ(ShowPlace, 11);
    EXPECT_EQ(Caption(), "Place11");
    RunZoom();
    EXPECT_EQ(Caption(), "Place11, View 0\nCaption of Place11 0");
    // Indexes outside 0 to PlaceCount - 1 give an empty title, at both the low and the high end.
    EXPECT_EQ(PlaceTitleText(-1), "");
    EXPECT_EQ(PlaceTitleText(Tables.PlaceCount), "");
}

} // namespace
