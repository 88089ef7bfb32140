/*
 * Checks the program's start through the fixture's StartProgram. A good start leaves every window
 * created but hidden and the tables loaded; a failed screen check or a missing or silent data file
 * ends the start with one error message and QuitRequested set. Showing the start window arms its
 * timers and jingle. The start window hands over to the control screen only after InitTimerTimer
 * has run the deferred set-up, either on a click or at the jingle's end. Shutdown saves the
 * control screen's options into the stored state bits, and it does this only once that screen
 * exists.
 */
#include "app/DeferredInit.h"
#include "app/StartWindow.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/MidiPlayer.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/Shutdown.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeWindow.h"
#include "screens/info/IntroAnimation.h"
#include "support/ProgramFixture.h"
#include "support/StalledFile.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <filesystem>

namespace {

using StartUpTest = ProgramFixture;

// Looks up a named descendant of the window and returns it. When it is absent, it records a
// non-fatal failure that names the child and returns null.
template <typename T>
T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(StartUpTest, CreatesElevenHiddenWindowsAndLoadsTheTables)
{
    StartProgram();
    EXPECT_FALSE(QuitRequested);
    // Each window global is paired with the object name it must carry, so a window that is built
    // but left unnamed fails the name check.
    const std::vector<std::pair<QWidget*, const char*>> windows = {
        {reinterpret_cast<QWidget*>(ATStartWin), "ATStartWin"}, {reinterpret_cast<QWidget*>(ATHomeWin), "ATHomeWin"},
        {reinterpret_cast<QWidget*>(ATExplore), "ATExplore"},   {reinterpret_cast<QWidget*>(MapWin), "MapWin"},
        {reinterpret_cast<QWidget*>(MapKey), "MapKey"},         {reinterpret_cast<QWidget*>(ATShowWin), "ATShowWin"},
        {reinterpret_cast<QWidget*>(ExitInfoDlg), "ExitInfoDlg"}, {reinterpret_cast<QWidget*>(ATAnimWin), "ATAnimWin"},
        {reinterpret_cast<QWidget*>(ATHelpWin), "ATHelpWin"},   {reinterpret_cast<QWidget*>(ATAboutBox), "ATAboutBox"},
        {reinterpret_cast<QWidget*>(UpgradeBox), "UpgradeBox"}};
    for (const auto& [window, name] : windows) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->objectName(), name);
        EXPECT_FALSE(window->isVisible()) << name;
    }
    EXPECT_TRUE(Tables.Ready);
    EXPECT_EQ(ATHomeWin->GoTo()->List()->count(), 24);
    EXPECT_EQ(ATHomeWin->GoTo()->List()->item(0)->text(), "Place00");
    EXPECT_EQ(ATHomeWin->windowTitle(), "Wisterlea Home/Control Screen");
    EXPECT_EQ(ATHomeWin->geometry(), QRect(0, 0, 800, 600));
}

TEST_F(StartUpTest, FailedScreenCheckStopsBeforeTheTablesAreRead)
{
    // A width of 799 is one pixel under the 800 minimum. Tables.Ready staying false shows that the
    // check runs before any table is read.
    SetMachineFactsOverride(GoodMachine(799, 600));
    StartProgram();
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Set screen area to at least 800 x 600 in High or True Colour"});
    EXPECT_FALSE(Tables.Ready);
}

struct MissingFile {
    const char* file;
    const char* message;
};

class MissingData : public ProgramFixture, public ::testing::WithParamInterface<MissingFile> {};

TEST_P(MissingData, EndsTheProgramWithItsMessage)
{
    std::filesystem::remove(data.Path() / GetParam().file);
    StartProgram();
    // The start window is shown only while the start is still going, so a file that is checked
    // when the window shows still gets its check.
    if (!QuitRequested)
        StartWin()->show();
    EXPECT_TRUE(QuitRequested);
    // Exactly one message is expected: the start must stop at the first failure instead of
    // reporting again.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, GetParam().message);
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
}

// A missing BTab.dat gives the singular "data file" text, while the other two files give the
// plural one.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingData,
    ::testing::Values(
        MissingFile{"BTab.dat", "Cannot read data file - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?"},
        MissingFile{"000/303.bmp", "Cannot read data files - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?"},
        MissingFile{"000/J0.dat", "Cannot read data files - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?"}));

// A start-up file on storage that does not answer (a FIFO nobody writes
// to) ends the start with the error once the read limit has passed,
// instead of hanging it.
class SilentData : public ProgramFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Puts back the default read limit so that the 300 ms limit set by a test does not carry over
    // to later tests.
    ~SilentData() override { SetReadWaitLimit(DefaultReadWaitLimit); }
};

TEST_P(SilentData, EndsTheStartWithTheDataFilesMessage)
{
    StalledFile silent(data.Path() / GetParam(), std::vector<std::uint8_t>(16, 0));
    // A short limit makes the start give up on the unanswered read within about 300 ms. StartAbort
    // is expected to be set as well as QuitRequested.
    SetReadWaitLimit(std::chrono::milliseconds(300));
    StartProgram();
    EXPECT_TRUE(QuitRequested);
    EXPECT_TRUE(StartAbort);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot read data files - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?");
    // The prober left behind may go.
    silent.Release();
}

INSTANTIATE_TEST_SUITE_P(Files, SilentData,
                         ::testing::Values("BTab.dat", "000/303.bmp", "000/J0.dat", "000/J1.dat", "Tours.txt"));

TEST_F(StartUpTest, StartWindowIsScaledAndPlaced)
{
    SetMachineFactsOverride(GoodMachine(1024, 768));
    StartProgram();
    // 1024 x 362 / 800 = 463, 768 x 201 / 600 = 257; top 768 x 2 / 5 - 257 / 2.
    EXPECT_EQ(StartWin()->geometry(), QRect((1024 - 463) / 2, 307 - 128, 463, 257));
}

TEST_F(StartUpTest, ShowingTheStartWindowArmsItsTimers)
{
    StartProgram();
    StartWin()->show();
    // Showing the window arms a 100 ms timer for the deferred set-up and an 8000 ms animation
    // timer, and starts the jingle.
    auto* initTimer = Child<WindowTimer>(ATStartWin, "InitTimer");
    auto* animTimer = Child<WindowTimer>(ATStartWin, "StartAnimTimer");
    EXPECT_TRUE(initTimer->Enabled());
    EXPECT_EQ(initTimer->Interval(), 100);
    EXPECT_TRUE(animTimer->Enabled());
    EXPECT_EQ(animTimer->Interval(), 8000);
    EXPECT_TRUE(StartWin()->JinglePlayer()->IsPlaying());
}

TEST_F(StartUpTest, ClickBeforeDeferredSetUpDoesNothingAndAfterItHandsOver)
{
    StartProgram();
    StartWin()->show();
    // Before InitTimerTimer runs, clicks are not yet enabled, so this click leaves StartAbort
    // clear.
    StartWin()->FormClick();
    EXPECT_FALSE(StartAbort);
    StartWin()->InitTimerTimer();
    EXPECT_FALSE(FirstStart);
    EXPECT_TRUE(StartWin()->ClickEnabled());
    StartWin()->FormClick();
    EXPECT_TRUE(StartAbort);
    // The control screen shows up only after queued events are processed here. In the jingle test
    // below it is visible at once.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(StartWin()->isVisible());
    EXPECT_FALSE(StartWin()->isEnabled());
}

TEST_F(StartUpTest, EndOfTheJingleHandsOver)
{
    StartProgram();
    StartWin()->show();
    StartWin()->InitTimerTimer();
    // At the jingle's end the hand-over happens at once and the jingle player is closed.
    StartWin()->JinglePlayerNotify();
    EXPECT_TRUE(StartAbort);
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(StartWin()->isVisible());
    EXPECT_FALSE(StartWin()->JinglePlayer()->IsOpen());
}

TEST_F(StartUpTest, SavedOptionsAreShownAndSavedAgainAtShutdown)
{
    // Bit 0x100 belongs to no option on the control screen. Bit 2 leaves MusicOn unchecked, and
    // the other option widgets are read from the same stored value.
    CreateProductKey(0x100u | 2u | 8u);
    StartProgram();
    auto* musicOn = Child<QCheckBox>(ATHomeWin, "MusicOn");
    EXPECT_FALSE(musicOn->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(ATHomeWin, "RadioButton2")->isChecked());
    EXPECT_TRUE(Child<QAction>(ATHomeWin, "StandardMusic")->isChecked());
    musicOn->setChecked(true);
    Child<QRadioButton>(ATHomeWin, "RadioButton3")->setChecked(true);
    Child<QAction>(ATHomeWin, "MusicIHaveLoaded")->setChecked(true);
    Shutdown();
    // The foreign bit 0x100 stays; music on clears 2; captions 16, own music 4.
    EXPECT_EQ(StoredStateBits(), 0x100u | 16u | 4u);
    EXPECT_TRUE(QuitRequested);
    // After Shutdown, the single-instance mutex is released and the tables are unloaded.
    EXPECT_FALSE(SingleInstanceMutex.Held());
    EXPECT_FALSE(Tables.Ready);
}

TEST_F(StartUpTest, ShutdownBeforeTheControlScreenExistsWritesNoSettings)
{
    CreateProductKey(5u);
    // Shutdown runs without StartProgram, so no control screen exists. The stored value stays 5
    // even though quitting is still requested.
    Shutdown();
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(StoredStateBits(), 5u);
}

} // namespace
