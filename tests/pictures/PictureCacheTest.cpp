#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "pictures/BackgroundOpener.h"
#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/TerminationSignals.h"
#include "support/JpegFiles.h"
#include "support/PollUntil.h"
#include "support/StalledFile.h"
#include "support/TempDir.h"
#include "support/TestRegion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// For a test's child process: says on standard error which box it saw and
// what it chose, for the parent to check.
void SayAnswer(const MessageBoxRequest& request, int answer)
{
    std::fprintf(stderr, "box \"%s\" answered %s\n", request.text.c_str(), answer == BoxRetry ? "Retry" : "Cancel");
}

// Ends the child process with code 3 unless it has ended within `time`.
void EndUnlessEndedWithin(std::chrono::milliseconds time)
{
    std::thread([time] {
        std::this_thread::sleep_for(time);
        std::fputs("still running\n", stderr);
        _exit(3);
    }).detach();
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return request.buttons == MessageBoxButtons::Ok ? BoxOk : BoxCancel;
        });
        // As the program does: a cancelled retry ends the program, and a
        // wait for a picture gives up when the program ends.
        SetPictureCacheHooks({.programEnding = [this] { return programEnding; },
                              .loadCancelled = [this] { programEnding = true; },
                              .viewDecoded = {}});
        RegionDescription region = PointRegion(StaggeredPoints(24));
        region.places[5].views[1].maskB = 0x40; // upright
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(region)));
        SetDataDir(data.Path());
        ASSERT_EQ(LoadTableFile(), TableLoadResult::Ok);
        CreatePictureCache();
        for (int v = 0; v < 12; ++v)
            WritePicture(v);
    }
    void TearDown() override
    {
        SetReadWaitLimit(DefaultReadWaitLimit);
        FreePictureCache();
        FreeTables();
        SetPictureCacheHooks({});
        SetMessageBoxResponder({});
    }

    std::filesystem::path PictureFile(int view) { return DataFilePath(ViewPicturePath(view)); }
    std::string KeyText(int view) { return ViewPicturePath(view).substr(ViewPicturePath(view).rfind('\\') + 1, 4); }

    std::vector<std::uint8_t> Plain(int view)
    {
        const QSize size = SlotSizeForView(view);
        return EncodeTestJpeg(size.width(), size.height());
    }
    std::vector<std::uint8_t> Scrambled(int view) { return ScrambleJpeg(Plain(view), KeyText(view)); }
    void WritePicture(int view) { WriteBytes(view, Scrambled(view)); }
    void WriteBytes(int view, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::create_directories(PictureFile(view).parent_path());
        std::ofstream(PictureFile(view), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The slot shows the plain file's pixels as 32-bit words 0xffRRGGBB,
    // the fourth byte opaque as the format demands.
    void ExpectPixelsOf(int view, const QImage& slot, int rows)
    {
        const DecodedJpeg expected = DecodePlainJpeg(Plain(view));
        ASSERT_EQ(slot.size(), QSize(expected.width, expected.height));
        ASSERT_EQ(slot.format(), QImage::Format_RGB32);
        for (int y = 0; y < rows; y += 37)
            for (int x = 0; x < expected.width; x += 53) {
                const std::uint8_t* rgb = &expected.rgb[(static_cast<size_t>(y) * expected.width + x) * 3];
                const QRgb word = reinterpret_cast<const QRgb*>(slot.constScanLine(y))[x];
                ASSERT_EQ(word, qRgb(rgb[0], rgb[1], rgb[2])) << x << "," << y;
            }
    }

    static int Held(int slot) { return PictureCache()->heldView[slot]; }

    // Every box is recorded and answered Retry.
    void AnswerRetry()
    {
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return BoxRetry;
        });
    }

    TempDir data;
    std::vector<MessageBoxRequest> messages;
    bool programEnding = false;
};

TEST_F(PictureCacheTest, DecodesIntoASlotOnceAndHandsItOutAgain)
{
    const int before = TBackgdOpen::Started();
    QImage& picture = GetViewPicture(0);
    EXPECT_EQ(TBackgdOpen::Started(), before + 1);
    ExpectPixelsOf(0, picture, 512);
    EXPECT_EQ(&GetViewPicture(0), &picture);
    EXPECT_EQ(TBackgdOpen::Started(), before + 1);
}

TEST_F(PictureCacheTest, ViewBeingLoadedIsWaitedForNotDecodedTwice)
{
    // Held back, so that the load is surely still running when it is asked for.
    StalledFile file(PictureFile(3), Scrambled(3));
    const int before = TBackgdOpen::Started();
    PrefetchView(3);
    EXPECT_EQ(PictureCache()->loadingView, 3);
    file.Release();
    ExpectPixelsOf(3, GetViewPicture(3), 512);
    EXPECT_EQ(TBackgdOpen::Started(), before + 1);
    EXPECT_EQ(PictureCache()->loadingView, -1);
}

TEST_F(PictureCacheTest, CancelledLoadIsDecodedAgainWhenAskedFor)
{
    GetViewPicture(0);
    PrefetchView(1);
    CancelPictureLoad(true);
    EXPECT_EQ(PictureCache()->loadingView, -1);
    EXPECT_NE(Held(0), 1);
    EXPECT_NE(Held(1), 1);
    const int before = TBackgdOpen::Started();
    ExpectPixelsOf(1, GetViewPicture(1), 512);
    EXPECT_EQ(TBackgdOpen::Started(), before + 1);
}

// Leaving a place cancels its load without waiting; the next place's
// prefetch must not start a second decode beside the stalled one.
TEST_F(PictureCacheTest, CancelledDecodeOnSlowStorageLeavesTheNextOneAlone)
{
    GetViewPicture(0);
    StalledFile left(PictureFile(1), Scrambled(1));
    StalledFile next(PictureFile(2), Scrambled(2));
    SetMessageBoxResponder([&](const MessageBoxRequest& request) {
        messages.push_back(request);
        std::filesystem::remove(PictureFile(2));
        WritePicture(2);
        return BoxRetry;
    });
    const int before = TBackgdOpen::Started();
    PrefetchView(1);
    CancelPictureLoad(false);
    PrefetchView(2);
    left.Release();
    left.Join();
    next.Release();
    ExpectPixelsOf(2, GetViewPicture(2), 512);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TBackgdOpen::Started(), before + 2);
    EXPECT_EQ(PictureCache()->loadingView, -1);
}

// A request for another view while one loads supersedes it: the first is
// cancelled and its slot is handed out only once it holds the new view.
TEST_F(PictureCacheTest, RequestWhileLoadingReplacesTheLoadWithoutASecondDecode)
{
    GetViewPicture(0);
    StalledFile stalled(PictureFile(3), Scrambled(3));
    const int before = TBackgdOpen::Started();
    PrefetchView(3);
    PrefetchView(4);
    EXPECT_EQ(TBackgdOpen::Started(), before + 1) << "the second decode waits for the first to end";
    EXPECT_EQ(PictureCache()->loadingView, 4);
    EXPECT_TRUE(Held(0) != 3 && Held(1) != 3);
    stalled.Release();
    ExpectPixelsOf(4, GetViewPicture(4), 512);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TBackgdOpen::Started(), before + 2);
}

TEST_F(PictureCacheTest, NextViewGoesIntoTheSlotNotOnScreen)
{
    QImage& first = GetViewPicture(0);
    PrefetchView(2);
    QImage& second = GetViewPicture(2);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Held(0) + Held(1), 0 + 2);
    // The slot of view 0 is refilled next; same size, so not reallocated.
    const uchar* bits = first.constBits();
    GetViewPicture(4);
    EXPECT_EQ(&GetViewPicture(4), &first);
    EXPECT_EQ(first.constBits(), bits);
}

// A prefetched view's photograph is handed to the program on the decoding
// thread, at the lowest priority, the very pixels the slot then holds; one
// asked for and waited for is not, nor a keyed picture: the waiter would
// only wait longer. Work under way stops when someone starts waiting.
TEST_F(PictureCacheTest, PrefetchedViewIsHandedOnAsDecodedAndAWaitedOneIsNot)
{
    struct Handed {
        qint64 key;
        std::thread::id thread;
        int niceness;
        bool sawWaiter;
    };
    std::mutex lock;
    std::vector<Handed> handed;
    std::atomic<bool> holdForWaiter{false}, held{false};
    SetPictureCacheHooks({.programEnding = {},
                          .loadCancelled = {},
                          .viewDecoded = [&](const QImage& picture, const std::atomic<bool>& awaited) {
                              held = holdForWaiter.load();
                              const bool sawWaiter = held && PollUntil([&] { return awaited.load(); });
                              std::lock_guard guard(lock);
                              handed.push_back({picture.cacheKey(), std::this_thread::get_id(),
                                                ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())),
                                                sawWaiter});
                          }});
    const auto count = [&] {
        std::lock_guard guard(lock);
        return handed.size();
    };

    PrefetchView(1);
    ASSERT_TRUE(PollUntil([] { return PictureCache()->loadingView == -1; }));
    const QImage& prefetched = GetViewPicture(1);
    ASSERT_EQ(count(), 1U);
    EXPECT_EQ(handed[0].key, prefetched.cacheKey());
    EXPECT_NE(handed[0].thread, std::this_thread::get_id());
    EXPECT_EQ(handed[0].niceness, 19);

    GetViewPicture(3);
    QImage bitmap(384, 600, QImage::Format_BGR888);
    data.Write("Tolulu.jpg", ScrambleJpeg(EncodeTestJpeg(384, 600), "Tolu"));
    LoadKeyedPicture(bitmap, DataFilePath("Tolulu.jpg").string(), "Tolu");
    EXPECT_EQ(count(), 1U);

    // The work holds on until told of the waiter, which it must be.
    holdForWaiter = true;
    PrefetchView(5);
    ASSERT_TRUE(PollUntil([&] { return held.load(); }));
    GetViewPicture(5);
    ASSERT_EQ(count(), 2U);
    EXPECT_TRUE(handed[1].sawWaiter);
}

TEST_F(PictureCacheTest, UprightViewGetsAnUprightSlot)
{
    const int upright = PlaceAt(5).FirstView + 1;
    WritePicture(upright);
    QImage& picture = GetViewPicture(upright);
    EXPECT_EQ(picture.size(), QSize(400, 600));
    ExpectPixelsOf(upright, picture, 600);
}

TEST_F(PictureCacheTest, MissingFileOffersRetryAndRetryAfterRestoringSucceeds)
{
    std::filesystem::remove(PictureFile(6));
    SetMessageBoxResponder([&](const MessageBoxRequest& request) {
        messages.push_back(request);
        WritePicture(6);
        return BoxRetry;
    });
    ExpectPixelsOf(6, GetViewPicture(6), 512);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "File not found - insert Wisterlea CD and retry");
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Error");
    EXPECT_EQ(messages[0].buttons, MessageBoxButtons::RetryCancel);
    EXPECT_FALSE(programEnding);
}

TEST_F(PictureCacheTest, CancelInTheRetryBoxEndsTheProgram)
{
    std::filesystem::remove(PictureFile(6));
    SetMessageBoxResponder([](const MessageBoxRequest& request) {
        SayAnswer(request, BoxCancel);
        return BoxCancel;
    });
    EXPECT_EXIT(GetViewPicture(6), ::testing::ExitedWithCode(0),
                "box \"File not found - insert Wisterlea CD and retry\" answered Cancel");
}

// A signal can end the program while the retry box is open: the box's own
// event loop runs the shutdown, which frees the cache.
TEST_F(PictureCacheTest, ShutdownWhileTheRetryBoxIsOpenEndsTheProcessCleanly)
{
    std::filesystem::remove(PictureFile(6));
    for (int answer : {BoxRetry, BoxCancel}) {
        SetMessageBoxResponder([&](const MessageBoxRequest& request) {
            FreePictureCache();
            programEnding = true;
            SayAnswer(request, answer);
            return answer;
        });
        EXPECT_EXIT(GetViewPicture(6), ::testing::ExitedWithCode(0),
                    std::string("box \"File not found - insert Wisterlea CD and retry\" answered ") +
                        (answer == BoxRetry ? "Retry" : "Cancel"))
            << answer;
    }
}

// Freeing the cache runs the decode threads' end handlers, and no other
// call waiting in the queue: the windows may have shut down already.
TEST_F(PictureCacheTest, FreeingTheCacheRunsOnlyTheOpenersQueuedCalls)
{
    PrefetchView(3);
    ASSERT_TRUE(PollUntil([] { return !DecodeRunning(); })) << "the prefetch does not end";
    bool otherCallRan = false;
    QObject other;
    QMetaObject::invokeMethod(&other, [&] { otherCallRan = true; }, Qt::QueuedConnection);
    const int aliveBefore = TBackgdOpen::Alive();
    FreePictureCache();
    EXPECT_FALSE(otherCallRan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(TBackgdOpen::Alive(), aliveBefore) << "the opener's end handler ran";
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherCallRan);
    CreatePictureCache();
}

TEST_F(PictureCacheTest, DamagedOrMisfittingPicturesAreNotRead)
{
    // Not a JPEG: the start-of-image marker is gone.
    std::vector<std::uint8_t> corrupt = ScrambleJpeg(Plain(7), KeyText(7));
    for (size_t i = 0; i < 4; ++i)
        corrupt[i] ^= 0x5A;
    WriteBytes(7, corrupt);
    int repair = 7;
    SetMessageBoxResponder([&](const MessageBoxRequest& request) {
        messages.push_back(request);
        WritePicture(repair);
        return BoxRetry;
    });
    ExpectPixelsOf(7, GetViewPicture(7), 512);
    // A picture of another size than its slot.
    WriteBytes(8, ScrambleJpeg(EncodeTestJpeg(100, 80), KeyText(8)));
    repair = 8;
    ExpectPixelsOf(8, GetViewPicture(8), 512);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "File not read - replace Wisterlea CD and retry");
    EXPECT_EQ(messages[1].text, "File not read - replace Wisterlea CD and retry");
}

TEST_F(PictureCacheTest, TruncatedFileShowsWhatIsThere)
{
    std::vector<std::uint8_t> bytes = ScrambleJpeg(Plain(9), KeyText(9));
    bytes.resize(bytes.size() * 2 / 3);
    WriteBytes(9, bytes);
    QImage& picture = GetViewPicture(9);
    EXPECT_TRUE(messages.empty());
    ExpectPixelsOf(9, picture, 100);
}

TEST_F(PictureCacheTest, QuittingDuringAWaitEndsTheProcess)
{
    EXPECT_EXIT(
        {
            // Held back, so that the decode is surely still running.
            StalledFile file(PictureFile(10), Scrambled(10));
            EndUnlessEndedWithin(5000ms);
            SetPictureCacheHooks({.programEnding =
                                      [] {
                                          if (StalledFile::ReadersWaiting() == 0)
                                              return false;
                                          std::fputs("quit while the read waits\n", stderr);
                                          return true;
                                      },
                                  .loadCancelled = {},
                                  .viewDecoded = {}});
            GetViewPicture(10);
        },
        ::testing::ExitedWithCode(0), "quit while the read waits");
}

// A termination signal sets the flag from its handler, so a wait whose
// thread handles no events still sees it.
TEST_F(PictureCacheTest, SignalDuringAStalledReadEndsTheProcessAtOnce)
{
    EXPECT_EXIT(
        {
            StalledFile file(PictureFile(10), Scrambled(10));
            static std::atomic<bool> signalled{false};
            QObject owner;
            WatchTerminationSignals(&owner, signalled, [] {});
            SetPictureCacheHooks({.programEnding = [] { return signalled.load(); }, .loadCancelled = {}, .viewDecoded = {}});
            std::thread([] {
                if (StalledFile::AwaitReaders(1))
                    ::kill(::getpid(), SIGTERM);
                EndUnlessEndedWithin(1000ms);
            }).detach();
            GetViewPicture(10);
        },
        ::testing::ExitedWithCode(0), "");
}

// A read that does not return is a failed read once the limit has passed,
// whether the picture is waited for or only prefetched: the retry box
// comes, and Retry reads the file afresh while the stuck thread stays
// behind. Here the storage answers again just after Retry, once the fresh
// read waits beside the one left behind (or, should no box come, after ten
// seconds, to the one reader there is).
TEST_F(PictureCacheTest, StalledReadOffersRetryAndRetryReadsAfresh)
{
    SetReadWaitLimit(300ms);
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "waited for" : "prefetched");
        messages.clear();
        const int view = waited ? 3 : 4;
        StalledFile file(PictureFile(view), Scrambled(view));
        file.ReleaseOnceReadersWait(2);
        AnswerRetry();
        const int before = TBackgdOpen::Started();
        if (!waited) {
            PrefetchView(view);
            for (int round = 0; round < 1000 && messages.empty(); ++round) {
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
            EXPECT_EQ(messages.size(), 1u) << "the box comes with nothing waiting";
        }
        const QImage& picture = GetViewPicture(view);
        file.Join();
        ExpectPixelsOf(view, picture, 512);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "File not read - replace Wisterlea CD and retry");
        EXPECT_EQ(messages[0].buttons, MessageBoxButtons::RetryCancel);
        EXPECT_EQ(TBackgdOpen::Started(), before + 2);
        EXPECT_FALSE(programEnding);
    }
}

// Keys made while the interface waited on the stalled read, queued behind
// the wait, must not reach a screen or the box: an Esc would cancel it.
// (F1 reaches the screens as a shortcut.)
TEST_F(PictureCacheTest, InputQueuedDuringAStalledWaitIsDropped)
{
    class KeyCounter : public QObject {
    public:
        int keys = 0;

    protected:
        bool event(QEvent* event) override
        {
            keys += event->type() == QEvent::KeyPress || event->type() == QEvent::Shortcut;
            return QObject::event(event);
        }
    } screen;
    SetReadWaitLimit(300ms);
    StalledFile file(PictureFile(3), Scrambled(3));
    file.ReleaseOnceReadersWait(2);
    AnswerRetry();
    QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&screen, new QShortcutEvent(QKeySequence(Qt::Key_F1), 1));
    GetViewPicture(3);
    file.Join();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(screen.keys, 0);
    // Once the box has been answered, keys arrive as ever.
    QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.keys, 1);
}

TEST_F(PictureCacheTest, CancelInTheBoxOfAStalledReadEndsTheProcess)
{
    SetReadWaitLimit(300ms);
    EXPECT_EXIT(
        {
            StalledFile file(PictureFile(3), Scrambled(3));
            EndUnlessEndedWithin(5000ms);
            SetMessageBoxResponder([](const MessageBoxRequest& request) {
                SayAnswer(request, BoxCancel);
                return BoxCancel;
            });
            GetViewPicture(3);
        },
        ::testing::ExitedWithCode(0), "box \"File not read - replace Wisterlea CD and retry\" answered Cancel");
}

// Cancelling with a wait (another view is wanted) and freeing the cache at
// the program's end leave a thread stuck in a read behind at once, long
// before the limit, and show nothing.
TEST_F(PictureCacheTest, CancelAndExitDoNotWaitForAStalledRead)
{
    for (const bool exiting : {false, true}) {
        EXPECT_EXIT(
            {
                StalledFile file(PictureFile(3), Scrambled(3));
                SetMessageBoxResponder([](const MessageBoxRequest&) -> int { _exit(6); });
                PrefetchView(3);
                if (!StalledFile::AwaitReaders(1))
                    std::exit(4);
                EndUnlessEndedWithin(1000ms);
                if (exiting) {
                    FreePictureCache();
                    std::exit(0);
                }
                CancelPictureLoad(true);
                GetViewPicture(4);
                std::exit(PictureCache()->loadingView == -1 && Held(PictureCache()->shownSlot) == 4 ? 0 : 5);
            },
            ::testing::ExitedWithCode(0), "")
            << (exiting ? "freeing the cache" : "cancelling");
    }
}

TEST_F(PictureCacheTest, NoThreadOutlivesItsPicture)
{
    for (int v = 0; v < 6; ++v)
        GetViewPicture(v);
    // The wait ends as the decode ends; its thread finishes just after, and
    // only then is its end handler queued.
    for (int round = 0; round < 500 && TBackgdOpen::Alive() > 0; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    EXPECT_EQ(TBackgdOpen::Alive(), 0);
    EXPECT_FALSE(DecodeRunning());
}

TEST_F(PictureCacheTest, KeyedPictureLoadsSynchronously)
{
    data.Write("Tolulu.jpg", ScrambleJpeg(EncodeTestJpeg(384, 600), "Tolu"));
    QImage bitmap(384, 600, QImage::Format_BGR888);
    LoadKeyedPicture(bitmap, DataFilePath("Tolulu.jpg").string(), "Tolu");
    const DecodedJpeg expected = DecodePlainJpeg(EncodeTestJpeg(384, 600));
    EXPECT_EQ(bitmap.pixelColor(100, 200),
              QColor(expected.rgb[(200 * 384 + 100) * 3], expected.rgb[(200 * 384 + 100) * 3 + 1],
                     expected.rgb[(200 * 384 + 100) * 3 + 2]));
    EXPECT_EQ(PictureCache()->loadingView, -1);
}

} // namespace
