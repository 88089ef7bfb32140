#include "platform/ErrorReport.h"
#include "platform/MidiPlayer.h"
#include "support/ShortMidi.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class MidiPlayerTest : public ::testing::Test {
protected:
    MidiPlayerTest() { setenv(AudioDriverVariable, "none", 1); }

    // Processes events until the notice count reaches n or time runs out.
    bool WaitForNotices(int n, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (notices < n && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return notices >= n;
    }

    MidiPlayer* NewPlayer()
    {
        auto* player = new MidiPlayer(&owner, "JinglePlayer");
        player->OnNotify = [this] {
            ++notices;
            onInterfaceThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
        return player;
    }

    TempDir dir;
    QObject owner;
    int notices = 0;
    bool onInterfaceThread = false;
};

TEST_F(MidiPlayerTest, PlayingToTheEndGivesANoticeOnTheInterfaceThread)
{
    dir.Write("J0.dat", ShortMidi());
    MidiPlayer* player = NewPlayer();
    std::string error;
    ASSERT_TRUE(player->Open((dir.Path() / "J0.dat").string(), error)) << error;
    player->Notify = true;
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(WaitForNotices(1));
    EXPECT_TRUE(onInterfaceThread);
    EXPECT_FALSE(player->IsPlaying());
    // Playing again starts from the beginning.
    player->Notify = true;
    player->Play();
    EXPECT_TRUE(WaitForNotices(2));
}

// The instruments' samples are held only while some player has a piece
// open; a piece opened later gets every channel's instrument back, the
// drum kit on the tenth included.
TEST_F(MidiPlayerTest, InstrumentsAreLetGoWhileNoPieceIsOpen)
{
    dir.Write("J0.dat", ShortMidi());
    const std::string path = (dir.Path() / "J0.dat").string();
    MidiPlayer* jingle = NewPlayer();
    MidiPlayer* music = NewPlayer();
    std::string error;
    ASSERT_TRUE(jingle->Open(path, error)) << error;
    jingle->Play();
    EXPECT_EQ(SelectedInstrumentCount(), 16);
    ASSERT_TRUE(music->Open(path, error)) << error;
    jingle->Close();
    EXPECT_EQ(SelectedInstrumentCount(), 16) << "the other player still has its piece open";
    music->Close();
    EXPECT_EQ(SelectedInstrumentCount(), 0);
    ASSERT_TRUE(music->Open(path, error)) << error;
    music->Notify = true;
    music->Play();
    EXPECT_EQ(SelectedInstrumentCount(), 16);
    EXPECT_TRUE(WaitForNotices(1));
}

TEST_F(MidiPlayerTest, StopGivesANoticeOnlyWhenAskedFor)
{
    dir.Write("J0.dat", ShortMidi());
    MidiPlayer* player = NewPlayer();
    std::string error;
    ASSERT_TRUE(player->Open((dir.Path() / "J0.dat").string(), error)) << error;
    player->Play();
    player->Notify = true;
    player->Stop();
    EXPECT_TRUE(WaitForNotices(1, 500));
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    player->Stop();
    EXPECT_FALSE(WaitForNotices(2, 1500));
}

TEST_F(MidiPlayerTest, FileThatIsNotMidiFailsCleanly)
{
    dir.Write("J0.dat", std::string("RIFF....WAVEfmt "));
    MidiPlayer* player = NewPlayer();
    std::string error;
    EXPECT_FALSE(player->Open((dir.Path() / "J0.dat").string(), error));
    EXPECT_NE(error.find("not a standard MIDI file"), std::string::npos);
    EXPECT_FALSE(player->IsOpen());
    player->Notify = true;
    player->Play(); // nothing open: nothing plays
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Open((dir.Path() / "missing.mid").string(), error));
}

} // namespace

namespace {

// Without a sound card the sound library complains on every start; the
// program keeps standard error clean.
TEST(MidiPlayerOutput, SoundLibraryWritesNoErrorLines)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    dir.Write("J0.dat", ShortMidi());
    const std::string errors = (dir.Path() / "stderr.txt").string();
    EXPECT_EXIT(
        {
            setenv(AudioDriverVariable, "alsa", 1);
            std::fflush(stderr);
            if (!std::freopen(errors.c_str(), "w", stderr))
                std::_Exit(2);
            MidiPlayer player(nullptr, "JinglePlayer");
            std::string error;
            player.Open((dir.Path() / "J0.dat").string(), error);
            player.Play();
            player.Close();
            std::fflush(stderr);
            std::_Exit(std::filesystem::file_size(errors) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each case runs in a process of its own, so that the soundfont is loaded
// afresh by the start's own loading thread.
class MidiPlayerWhileLoading : public ::testing::Test {
protected:
    MidiPlayerWhileLoading() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Processes events until the player's notice or the time is up.
    static bool AwaitNotice(const bool& noticed)
    {
        QElapsedTimer clock;
        clock.start();
        while (!noticed && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return noticed;
    }

    // In the child: the loading started as at the program's start, and the
    // jingle opened and played straight away, its notice asked for.
    struct JingleDuringLoad {
        explicit JingleDuringLoad(const std::filesystem::path& jingle)
        {
            // A player that waits for the load fails the case instead of hanging it.
            alarm(20);
            setenv(AudioDriverVariable, "none", 1);
            PrepareMidiPlayback();
            player.OnNotify = [this] { noticed = true; };
            std::string error;
            opened = player.Open(jingle.string(), error);
            player.Notify = true;
            player.Play();
            playing = player.IsPlaying();
        }
        MidiPlayer player{nullptr, "JinglePlayer"};
        bool noticed = false;
        bool opened = false;
        bool playing = false;
    };

    TempDir dir;
};

// The start window shows without waiting for the soundfont: the jingle
// counts as playing while the soundfont loads and is heard once it has.
TEST_F(MidiPlayerWhileLoading, APieceBegunDuringTheLoadPlaysOnceLoaded)
{
    dir.Write("J0.dat", ShortMidi());
    EXPECT_EXIT(
        {
            JingleDuringLoad jingle(dir.Path() / "J0.dat");
            // Heard: its instruments were selected on the way to its end.
            const bool played = AwaitNotice(jingle.noticed) && SelectedInstrumentCount() == 16;
            std::_Exit(jingle.opened && jingle.playing && played && !jingle.player.IsPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A soundfont on storage that does not answer holds only its loading
// thread. The piece counts as playing meanwhile; a stop ends it with its
// notice. A soundfont that turns out damaged is reported when the piece
// would begin, and the piece ends with its notice.
TEST_F(MidiPlayerWhileLoading, AStalledSoundfontHoldsNeitherOpenNorStopAndADamagedOneIsReported)
{
    dir.Write("J0.dat", ShortMidi());
    const std::filesystem::path soundfont = dir.Path() / "stalled.sf2";
    ASSERT_EQ(mkfifo(soundfont.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            // The storage's writes may find the reader gone.
            std::signal(SIGPIPE, SIG_IGN);
            setenv(SoundfontVariable, soundfont.c_str(), 1);
            std::string reported;
            SetErrorReporter([&](const std::string& text) { reported = text; });
            JingleDuringLoad jingle(dir.Path() / "J0.dat");
            jingle.player.Stop();
            const bool stopped = AwaitNotice(jingle.noticed) && !jingle.player.IsPlaying();

            // The storage answers with what is no soundfont, to every read
            // (the loading thread's, then those when the piece would begin).
            jingle.noticed = false;
            jingle.player.Notify = true;
            jingle.player.Play();
            std::thread([&] {
                for (;;) {
                    const int fd = open(soundfont.c_str(), O_WRONLY);
                    if (fd >= 0) {
                        (void)!write(fd, "not a soundfont", 15);
                        close(fd);
                    }
                }
            }).detach();
            const bool ended = AwaitNotice(jingle.noticed) && !jingle.player.IsPlaying();
            std::_Exit(jingle.opened && jingle.playing && stopped && ended &&
                               reported.find("cannot be loaded") != std::string::npos
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
