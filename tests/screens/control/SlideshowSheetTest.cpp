/*
 * Tests the slideshow tab, HomeTabs index 4, through ShowFixture. It covers the four show panels
 * in a 2 x 2 grid, choosing a show and the sequence it builds, arrow keys round the grid, the
 * seconds-per-image spin box and the music menu. SetUp replaces the open-file dialog with a
 * responder that records each request and returns chosenFile, so a test picks a file by setting it
 * or cancels by resetting it. The music tests write files under userData and data, then check
 * where the loaded copy lands and what ShowMusicFile returns.
 */
#include "support/RealInput.h"

#include "data/FoundSet.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "data/TourTopics.h"
#include "platform/DataFiles.h"
#include "platform/FileDialogs.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/MiniMapView.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/control/TourSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/slideshow/ShowFixture.h"
#include "screens/slideshow/ShowMusic.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowTexts.h"
#include "screens/slideshow/ShowWindow.h"
#include "support/Clicks.h"
#include "support/ShortMidi.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SlideshowSheetTest : public ShowFixture {
protected:
    void SetUp() override
    {
        StartShowProgram(ShowRegion());
        SetOpenFileResponder([this](const OpenFileRequest& request) -> std::optional<std::string> {
            requests.push_back(request);
            return chosenFile;
        });
    }
    // Removes the responder first, because its lambda holds this fixture and must not be called
    // once the fixture is gone.
    void TearDown() override
    {
        SetOpenFileResponder({});
        ShowFixture::TearDown();
    }

    QTabWidget* Tabs() const { return ATHomeWin->findChild<QTabWidget*>("HomeTabs"); }
    // Leaving the tab and returning runs the sheet's tab-shown handling again. That handling
    // refreshes panel 3's availability and rebuilds a stale sequence, as the tests below check.
    void ShowTabAgain()
    {
        Tabs()->setCurrentIndex(0);
        Tabs()->setCurrentIndex(4);
    }
    QAction* Item(const char* name) const { return ATHomeWin->findChild<QAction*>(name); }
    // Where a loaded music file is copied inside the data set.
    fs::path DataCopy() const { return DataFilePath(UserMusicName); }
    std::string MusicFile(const char* name, const std::string& bytes)
    {
        const fs::path path = userData.Path() / name;
        // Written in binary mode so the bytes arrive unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::optional<std::string> chosenFile;
    std::vector<OpenFileRequest> requests;
};

TEST_F(SlideshowSheetTest, PanelsStandInACheckerboardWithTheirTextsAndHints)
{
    const char* hints[] = {"Sample many varied beautiful scenes", "Move clockwise around the coast",
                           "See images of all places covered", "See the last found set as a slideshow"};
    const QColor light(236, 236, 236), mid(206, 206, 206);
    // Light, mid, mid, light over the 2 x 2 grid makes a checkerboard.
    const QColor colours[] = {light, mid, mid, light};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Sheet()->Panel(n)->palette().color(QPalette::Window), colours[n]) << n;
        EXPECT_EQ(Sheet()->Panel(n)->toolTip(), hints[n]) << n;
    }
    EXPECT_EQ(Sheet()->Panel(1)->Text()->text(), "Round-Coast Trip");
    EXPECT_EQ(Sheet()->Panel(3)->Text()->text(), "Last set found by\nSearch, Timeline\nor Tour");
    EXPECT_EQ(Sheet()->Panel(1)->x() > Sheet()->Panel(0)->x(), true);
    EXPECT_EQ(Sheet()->Panel(2)->y() > Sheet()->Panel(0)->y(), true);
}

TEST_F(SlideshowSheetTest, ChoosingAShowLightsItsPanelBuildsItsSequenceAndFlashesIt)
{
    ClickAt(Sheet()->Panel(2)->Text(), QPoint(5, 5));
    EXPECT_EQ(SelectedShow, 2);
    EXPECT_EQ(ShowKind, ShowKindEverywhere);
    // The everywhere show covers all 24 places.
    EXPECT_EQ(ShowRemaining, 24);
    // Mid grey 206 less 0x24 in red and green.
    EXPECT_EQ(Sheet()->Panel(2)->palette().color(QPalette::Window), QColor(170, 170, 206));
    EXPECT_EQ(Sheet()->Panel(2)->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(ATHomeWin->findChild<WindowTimer*>("MMFlashTimer")->Enabled());
    // Choosing another show gives panel 2 back its mid grey and raised frame.
    ClickAt(Sheet()->Panel(0), QPoint(5, 5));
    EXPECT_EQ(ShowKind, ShowKindFeatured);
    EXPECT_EQ(ShowRemaining, 2);
    EXPECT_EQ(Sheet()->Panel(2)->palette().color(QPalette::Window), QColor(206, 206, 206));
    EXPECT_EQ(Sheet()->Panel(2)->frameShadow(), QFrame::Raised);
}

TEST_F(SlideshowSheetTest, TheLastFoundSetShowIsUnavailableWithoutAFoundSet)
{
    // The fixture starts with no found set, so after the refresh panel 3 is greyed and disabled,
    // and ChooseShow(3) leaves no selection.
    ShowTabAgain();
    EXPECT_FALSE(Sheet()->Panel(3)->isEnabled());
    EXPECT_EQ(Sheet()->Panel(3)->Text()->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    Sheet()->ChooseShow(3);
    EXPECT_EQ(SelectedShow, -1);
    EXPECT_EQ(ShowKind, -1);
}

TEST_F(SlideshowSheetTest, AfterACoastTourTheFoundSetShowRunsRoundTheCoast)
{
    Tabs()->setCurrentIndex(3);
    // The coast topic builds a found set in tour order, so the last-found-set show runs round the
    // coast.
    ATHomeWin->findChild<TourSheet*>("TourSheet")->ChooseTopic(CoastTopic);
    ASSERT_TRUE(TourOrderActive);
    Tabs()->setCurrentIndex(4);
    ASSERT_TRUE(Sheet()->Panel(3)->isEnabled());
    EXPECT_EQ(Sheet()->Panel(3)->Text()->palette().color(QPalette::WindowText), QColor(Qt::black));
    ClickAt(Sheet()->Panel(3), QPoint(5, 5));
    EXPECT_EQ(SelectedShow, 3);
    EXPECT_EQ(ShowKind, ShowKindCoast);
    // Light 236 less 0x24 is 200 in red and green.
    EXPECT_EQ(Sheet()->Panel(3)->palette().color(QPalette::Window), QColor(200, 200, 236));
}

TEST_F(SlideshowSheetTest, ASearchAfterTheFoundSetShowRebuildsItWhenTheTabIsShownAgain)
{
    // Gives a non-empty found set so that panel 3 is available.
    ASSERT_GT(FindCategories(TourTopics[CoastTopic].maskA, 0), 0);
    ShowTabAgain();
    Sheet()->ChooseShow(3);
    ASSERT_EQ(ShowKind, ShowKindLastFound);
    std::string t1 = "Place09", t2, t3, t4;
    ASSERT_EQ(FindText(t1, t2, t3, t4, false, true, false), 1);
    // The new search moved FoundSetGeneration; showing the tab again brings the sequence level
    // with it and rebuilds it as the single place 9.
    ShowTabAgain();
    EXPECT_EQ(SequenceGeneration, FoundSetGeneration);
    EXPECT_EQ(ShowRemaining, 1);
    EXPECT_EQ(ShowFirst, 9);
}

// A search that finds nothing leaves the last-found-set show nothing to
// run: the choice falls back to Divezaviv Izazoda, and the old set's
// places neither flash nor are visited.
TEST_F(SlideshowSheetTest, WithAnEmptyFoundSetTheChoiceFallsBackToTheSampleShow)
{
    ATHomeWin->show();
    // The real mouse and key events below only reach an active window.
    ASSERT_TRUE(ActivateWindow(ATHomeWin));
    QTabBar* tabs = Tabs()->tabBar();
    // Searches as a user would: click the Search tab, type the text, press Enter, then click back
    // to the slideshow tab.
    auto search = [&](const char* text) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto* box = ATHomeWin->findChild<QLineEdit*>("FText0");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    };
    search("Place2"); // Place20 to Place23
    QTest::mouseClick(Sheet()->Panel(3), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(SelectedShow, 3);
    ASSERT_EQ(ShowKind, ShowKindLastFound);

    // A text that no place name contains, as the next line asserts.
    search("zzqq");
    ASSERT_FALSE(FoundSetNonEmpty());
    EXPECT_FALSE(Sheet()->Panel(3)->isEnabled());
    EXPECT_EQ(Sheet()->Panel(3)->frameShadow(), QFrame::Raised);
    EXPECT_EQ(Sheet()->Panel(3)->palette().color(QPalette::Window), QColor(236, 236, 236));
    EXPECT_EQ(SelectedShow, 0);
    EXPECT_EQ(Sheet()->Panel(0)->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(ShowKind, ShowKindFeatured);

    // One flash: the sample show's places 5 and 9 change colour, the old
    // set's places stay as they were.
    const QImage before = ATHomeWin->MiniMap()->Canvas();
    // Fire runs one tick of the flash at once.
    ATHomeWin->findChild<WindowTimer*>("MMFlashTimer")->Fire();
    const QImage& after = ATHomeWin->MiniMap()->Canvas();
    auto pixel = [](int p) { return ATHomeWin->MiniMapPixel(PlaceAt(p).X, PlaceAt(p).Y); };
    for (int p : {20, 21, 22, 23})
        EXPECT_EQ(after.pixel(pixel(p)), before.pixel(pixel(p))) << p;
    for (int p : {5, 9})
        EXPECT_NE(after.pixel(pixel(p)), before.pixel(pixel(p))) << p;

    // The click is on place 22 of the old set, yet the show starts at one of the sample show's
    // places.
    QTest::mouseClick(ATHomeWin->MiniMap(), Qt::LeftButton, {}, pixel(22));
    EXPECT_TRUE(ATShowWin->isVisible());
    EXPECT_TRUE(ShowPlace == 5 || ShowPlace == 9) << ShowPlace;
}

struct GridKey {
    const char* name;
    int from;
    int key;
    int to;
};

class ShowGridKeys : public SlideshowSheetTest, public ::testing::WithParamInterface<GridKey> {};

TEST_P(ShowGridKeys, ArrowsMoveRoundTheTwoByTwoGrid)
{
    ASSERT_GT(FindCategories(TourTopics[CoastTopic].maskA, 0), 0);
    // A from of -1 means no show is chosen first, and then any arrow chooses show 0.
    if (GetParam().from >= 0)
        Sheet()->ChooseShow(GetParam().from);
    KeyTo(ATHomeWin->findChild<QLineEdit*>("TabToDummy2"), GetParam().key);
    EXPECT_EQ(SelectedShow, GetParam().to);
}

// The grid is 0 1 over 2 3. Right from 0 gives 1 and Down from 1 gives 3. A move off an edge, or
// any other key, keeps the selection.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShowGridKeys,
    ::testing::Values(GridKey{"RightFromNone", -1, Qt::Key_Right, 0}, GridKey{"LeftFromNone", -1, Qt::Key_Left, 0},
                      GridKey{"Right", 0, Qt::Key_Right, 1}, GridKey{"RightAtRowEnd", 1, Qt::Key_Right, 1},
                      GridKey{"Left", 3, Qt::Key_Left, 2}, GridKey{"LeftAtRowStart", 2, Qt::Key_Left, 2},
                      GridKey{"Down", 1, Qt::Key_Down, 3}, GridKey{"DownFromBottom", 2, Qt::Key_Down, 2},
                      GridKey{"Up", 2, Qt::Key_Up, 0}, GridKey{"UpFromTop", 1, Qt::Key_Up, 1},
                      GridKey{"OtherKey", 1, Qt::Key_A, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideshowSheetTest, SecondsPerImageMoveOnlyByTheArrowsBetween2And20)
{
    auto* spin = ATHomeWin->findChild<QSpinBox*>("CSpinEdit1");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 6);
    // A non-default value, so the test can check that changing the interval resets it to -1.
    TicksPerTitle = 40;
    KeyTo(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(ShowIntervalMs, 7000);
    EXPECT_EQ(TicksPerTitle, -1);
    // A typed digit is ignored; only the arrows change the value.
    KeyTo(spin, Qt::Key_9);
    EXPECT_EQ(spin->value(), 7);
    // 20 and 2 are the limits: an arrow past either leaves the value unchanged.
    spin->setValue(20);
    KeyTo(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 20);
    spin->setValue(2);
    KeyTo(spin, Qt::Key_Down);
    EXPECT_EQ(spin->value(), 2);
    // The interval is the seconds times 1000.
    EXPECT_EQ(ShowIntervalMs, 2000);
}

TEST_F(SlideshowSheetTest, WithoutLoadedMusicTheMenuOffersOnlyTheStandardMusic)
{
    // Ticked though nothing is loaded. Opening the menu moves the tick to the standard music and
    // disables this item.
    Item("MusicIHaveLoaded")->setChecked(true);
    Sheet()->MusicPopupMenuPopup();
    EXPECT_TRUE(Item("StandardMusic")->isChecked());
    EXPECT_FALSE(Item("MusicIHaveLoaded")->isEnabled());
    EXPECT_EQ(ShowMusicFile(true), DataFilePath(StandardMusicName));
}

TEST_F(SlideshowSheetTest, LoadingMusicCopiesItAndChoosesIt)
{
    const std::vector<std::uint8_t> midi = ShortMidi();
    // The chosen file holds a short MIDI file's bytes, written in the user's folder.
    chosenFile = MusicFile("tune.MID", std::string(midi.begin(), midi.end()));
    Item("LoadNewMusicFile")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Load MIDI file of new music for Moorwise slideshows");
    EXPECT_EQ(requests[0].dialogName, "MusicOpenDialog");
    // The filter must offer both cases of the extension.
    EXPECT_NE(requests[0].filter.find("*.mid"), std::string::npos);
    EXPECT_NE(requests[0].filter.find("*.MID"), std::string::npos);
    // The copy matches the chosen file byte for byte.
    EXPECT_EQ(Read(DataCopy()), Read(*chosenFile));
    EXPECT_TRUE(Item("MusicIHaveLoaded")->isChecked());
    Sheet()->MusicPopupMenuPopup();
    EXPECT_TRUE(Item("MusicIHaveLoaded")->isEnabled());
    EXPECT_EQ(ShowMusicFile(true), DataCopy());
    // With false the standard music is returned, even though loaded music exists.
    EXPECT_EQ(ShowMusicFile(false), DataFilePath(StandardMusicName));
    // The next time the dialog opens where the file was found.
    Item("LoadNewMusicFile")->trigger();
    EXPECT_EQ(requests[1].directory, userData.Path().string());
}

TEST_F(SlideshowSheetTest, AFailedCopyKeepsTheEarlierCopyAndSaysWhere)
{
    // An earlier copy with known contents, which the failed load must leave in place.
    data.Write("000/UserMusic.mid", std::string("earlier"));
    Item("StandardMusic")->setChecked(true);
    // Reading this file fails part way, as a damaged medium does.
    chosenFile = "/proc/self/mem";
    Item("LoadNewMusicFile")->trigger();
    EXPECT_EQ(Read(DataCopy()), "earlier");
    // The selection stays on the standard music.
    EXPECT_TRUE(Item("StandardMusic")->isChecked());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea Error");
    EXPECT_EQ(messages[0].text, "Error: failed to copy music file to destination " + DataCopy().string() +
                                    " - check this directory is not write-protected, then try again.\n");
    // Counts files beside the copy whose names begin with ".UserMusic"; none may be left by the
    // failed load.
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(DataCopy().parent_path()))
        leftovers += entry.path().filename().string().rfind(".UserMusic", 0) == 0 ? 1 : 0;
    EXPECT_EQ(leftovers, 0);
}

TEST_F(SlideshowSheetTest, ACancelledDialogChangesNothing)
{
    // The responder then returns no file, as a cancelled dialog does.
    chosenFile.reset();
    Item("LoadNewMusicFile")->trigger();
    EXPECT_FALSE(fs::exists(DataCopy()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SlideshowSheetTest, AnUnwritableDataFolderKeepsTheMusicInTheUsersOwnFolder)
{
    // A data set without the music folder stands for one installed read-only.
    const fs::path folder = DataFilePath(StandardMusicName).parent_path();
    fs::rename(folder, data.Path() / "moved");
    chosenFile = MusicFile("tune.mid", "MThd");
    Item("LoadNewMusicFile")->trigger();
    // Put back straight after the first load, so the second load can copy into the data folder.
    fs::rename(data.Path() / "moved", folder);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(UserMusicFile(), PerUserMusicPath());
    EXPECT_EQ(Read(PerUserMusicPath()), "MThd");
    EXPECT_EQ(ShowMusicFile(true), PerUserMusicPath());
    // A later copy into the data folder takes over from the per-user one.
    Item("LoadNewMusicFile")->trigger();
    EXPECT_EQ(UserMusicFile(), DataCopy());
    // Once the data folder holds the copy, the per-user copy is removed.
    EXPECT_FALSE(fs::exists(PerUserMusicPath()));
}

} // namespace
