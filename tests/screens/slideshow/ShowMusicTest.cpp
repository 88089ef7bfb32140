/*
 * Tests the slideshow's music on the coast show. They check which file it picks, that it starts
 * and stops with the show, that the music button and the home window's MusicOn checkbox stay in
 * step, that a five-second repeat timer runs after each piece ends, and that unreadable or stalled
 * files are reported. The fixture starts the program on ShowRegion and chooses the coast show. Its
 * helpers reach the home window's controls by object name. Music() exposes the show window's
 * player and repeat timer, so the tests can stop, fire and inspect them directly.
 */
#include "data/ShowSequence.h"
#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/MidiPlayer.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/slideshow/ShowFixture.h"
#include "screens/slideshow/ShowMusic.h"
#include "screens/slideshow/ShowWindow.h"
#include "support/ShortMidi.h"
#include "support/StalledFile.h"

#include <QAction>
#include <QCheckBox>

namespace {

class ShowMusicTest : public ShowFixture {
protected:
    void SetUp() override
    {
        StartShowProgram(ShowRegion());
        Sheet()->ChooseShow(ShowKindCoast);
    }
    ShowMusic& Music() const { return ATShowWin->Music(); }
    QCheckBox* MusicOn() const { return ATHomeWin->findChild<QCheckBox*>("MusicOn"); }
    void ChooseLoadedMusic() const { ATHomeWin->findChild<QAction*>("MusicIHaveLoaded")->setChecked(true); }
};

TEST_F(ShowMusicTest, TheShowPlaysTheUsersCopyOnlyWhenChosenAndPresent)
{
    ChooseLoadedMusic();
    // With the loaded music chosen but no user file written yet, the standard piece is still
    // chosen.
    EXPECT_EQ(ShowMusicFile(Sheet()->UserMusicChecked()), DataFilePath(StandardMusicName));
    // Writing the user's file alone switches the choice, with no other setting changed.
    data.Write("000/UserMusic.mid", ShortMidi());
    EXPECT_EQ(ShowMusicFile(Sheet()->UserMusicChecked()), DataFilePath(UserMusicName));
    ATHomeWin->findChild<QAction*>("StandardMusic")->setChecked(true);
    EXPECT_EQ(ShowMusicFile(Sheet()->UserMusicChecked()), DataFilePath(StandardMusicName));
}

TEST_F(ShowMusicTest, MusicStartsWithTheShowAndStopsWhenItIsLeft)
{
    // Place 11 is one of the coast places, so the chosen coast show runs from there.
    OpenShow(11);
    EXPECT_TRUE(Music().On());
    EXPECT_TRUE(Music().Player()->IsPlaying());
    ClickShowButton("GoBackButton");
    EXPECT_FALSE(Music().On());
    // Leaving the show closes the player, not merely stops it.
    EXPECT_FALSE(Music().Player()->IsOpen());
}

TEST_F(ShowMusicTest, UncheckedMusicStartsTheShowSilentAndTheButtonStartsIt)
{
    MusicOn()->setChecked(false);
    OpenShow(11);
    EXPECT_FALSE(Music().On());
    ClickShowButton("MusicButton");
    EXPECT_TRUE(Music().On());
    // Turning music on from the show window also checks the home window's box.
    EXPECT_TRUE(MusicOn()->isChecked());
}

TEST_F(ShowMusicTest, TheEndOfThePieceRepeatsItFiveSecondsLaterUntilMusicIsTurnedOff)
{
    OpenShow(11);
    // Calling the notice by hand stands for the player reporting the end of the piece.
    Music().ShowMusicNotify();
    ASSERT_TRUE(Music().RepTimer()->Enabled());
    EXPECT_EQ(Music().RepTimer()->Interval(), 5000);
    // The player is stopped first so that IsPlaying afterwards can only come from the repeat timer
    // restarting it.
    Music().Player()->Stop();
    Music().RepTimer()->Fire();
    EXPECT_TRUE(Music().Player()->IsPlaying());
    // Every repeat asks for its own notice.
    EXPECT_FALSE(Music().Player()->Notify);
    Music().ShowMusicNotify();
    ClickShowButton("MusicButton");
    EXPECT_FALSE(Music().On());
    EXPECT_FALSE(MusicOn()->isChecked());
    // Turning music off disarms the pending repeat, so a late fire plays nothing.
    EXPECT_FALSE(Music().RepTimer()->Enabled());
    Music().RepTimer()->Fire();
    EXPECT_FALSE(Music().Player()->IsPlaying());
}

TEST_F(ShowMusicTest, MusicThatCannotPlayIsReportedInTheProductsErrorBox)
{
    // The read-limit test below shows 000/J1.dat is the standard piece's file, so this makes the
    // coast show's own music unreadable.
    data.Write("000/J1.dat", std::string("not a MIDI file"));
    OpenShow(11);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    EXPECT_NE(messages[0].text.find("not a standard MIDI file"), std::string::npos);
    EXPECT_FALSE(Music().Player()->IsPlaying());
}

// The player reads the file on the interface thread: music on storage that
// has stopped answering is reported once the read limit has passed, and the
// show goes on without it.
TEST_F(ShowMusicTest, MusicWhoseStorageDoesNotAnswerIsReportedAndTheShowGoesOn)
{
    StalledFile silent(data.Path() / "000/J1.dat", ShortMidi());
    // The short limit keeps the test quick. It is put back straight after OpenShow so later reads
    // use the default.
    SetReadWaitLimit(std::chrono::milliseconds(300));
    OpenShow(11);
    SetReadWaitLimit(DefaultReadWaitLimit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    EXPECT_EQ(messages[0].text, "Cannot open " + DataFilePath(StandardMusicName).string() + ": its storage does not answer");
    EXPECT_FALSE(Music().Player()->IsOpen());
    EXPECT_TRUE(ATShowWin->isVisible());
    // Releasing the stalled file lets its pending read finish once the test is done.
    silent.Release();
}

} // namespace
