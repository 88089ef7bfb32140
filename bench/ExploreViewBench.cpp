// The explore screen on the demo data set, driven like the window tests do
// (offscreen platform, real key events): Enter on a view already decoded
// in the background, and Enter straight after arriving at a place (the
// decode runs while the screen waits), each timed from the key press to the
// end of the picture's paint. The baseline, measured in the same run, is a
// plain 1:1 draw of the same photograph into an image of the window's size.
// At the end every view of every place has been shown; the process's
// resident memory is printed then. Last, the frame timer ticks at 14 ms
// while the views of a place are shown in turn every 2 s (each photograph
// decoded in the background, then painted): how late each tick reaches its
// handler.
//
// A round in which no photograph gets painted is a failure; so is a target
// missed at a screen size that has targets. Either makes the exit code 1.
//
// Usage: explore_view_bench [WIDTHxHEIGHT [SECONDS]]
//        (default 1024x768, 20 s of frame timer)
#include "BenchFigures.h"
#include "app/Application.h"
#include "app/DeferredInit.h"
#include "app/WindowCreation.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/MemoryUse.h"
#include "platform/MessageBoxes.h"
#include "platform/MidiPlayer.h"
#include "program/FrameTimer.h"
#include "program/ProgramWindows.h"
#include "program/StartScreen.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/info/HelpWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Notes when a photograph control starts painting the photograph the cache
// now shows. A paint of the one before (the screen repainting what the map
// uncovered, say) does not count: the new photograph is not on screen yet.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted && ShowsTheCachedPhotograph(watched)) {
            painted = true;
            paintStart = Clock::now();
        }
        return false;
    }
    bool painted = false;
    Clock::time_point paintStart;

private:
    static bool ShowsTheCachedPhotograph(QObject* watched)
    {
        const auto* picture = qobject_cast<StretchedPicture*>(watched);
        const PictureCacheState* cache = PictureCache();
        return picture && cache && cache->shownSlot >= 0 &&
               picture->Picture().cacheKey() == cache->PictureBuffer[cache->shownSlot].cacheKey();
    }
};

struct Sample {
    double total;    // key press to paint done
    double painting; // paint start to paint done; -1 when nothing was painted
};

// The targets at the screen sizes that have them.
struct Targets {
    double prefetchedMs;
    double firstMs;
    double residentMb;
};

const Targets* TargetsFor(const std::string& screen)
{
    static const Targets small{2.5, 10, 80}, large{8, 10, 150};
    if (screen == "1024x768")
        return &small;
    if (screen == "3840x2160")
        return &large;
    return nullptr;
}

bool allMet = true;

void Verdict(const char* what, double value, double target, const char* unit)
{
    const bool met = value <= target;
    allMet = allMet && met;
    std::printf("  %-42s %.3f %s, target at most %g %s: %s\n", what, value, unit, target, unit, met ? "met" : "not met");
}

// The painting times of the rounds that painted; the others are counted.
std::vector<double> Painted(const std::vector<double>& painting, int& unpainted)
{
    std::vector<double> painted;
    for (const double ms : painting)
        if (ms < 0)
            ++unpainted;
        else
            painted.push_back(ms);
    return painted;
}

void WaitForDecoder()
{
    while (PictureCache() && PictureCache()->loadingView.load() != -1) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    QCoreApplication::processEvents();
}

// Enter, then the events until a photograph has been painted.
Sample EnterToPaint(PaintWatch& watch)
{
    watch.painted = false;
    const auto start = Clock::now();
    QTest::keyClick(ATExplore, Qt::Key_Return);
    for (int round = 0; round < 1000 && !watch.painted; ++round)
        QCoreApplication::processEvents();
    const auto end = Clock::now();
    return {MsSince(start, end), watch.painted ? MsSince(watch.paintStart, end) : -1};
}

void Arrive(int place)
{
    ExplorePlace = place;
    ExploreMode = ModeAfresh;
    ExploreWithinSet = false;
    ATExplore->hide();
    ATExplore->show();
    QCoreApplication::processEvents();
}

double PlainDrawMs(const QImage& photograph, QSize window)
{
    QImage target(window, QImage::Format_RGB32);
    std::vector<double> times;
    for (int round = 0; round < 50; ++round) {
        const auto start = Clock::now();
        QPainter p(&target);
        p.drawImage(0, 0, photograph);
        p.end();
        times.push_back(MsSince(start));
    }
    return Median(times);
}

constexpr int TickPeriodMs = 14;

// Lateness of each tick at its handler against its due time, the timer's
// own schedule start plus whole periods. A tick more than a period late
// leaves a period without a tick; each such period counts as a whole period
// late.
std::vector<double> TickLateness(const std::vector<Clock::time_point>& ticks, Clock::time_point start)
{
    std::vector<double> lateness;
    long lastPeriod = 0;
    for (const auto tick : ticks) {
        const double sinceStart = MsSince(start, tick);
        const long period = static_cast<long>(sinceStart / TickPeriodMs);
        for (long missed = lastPeriod + 1; missed < period; ++missed)
            lateness.push_back(TickPeriodMs);
        lateness.push_back(sinceStart - static_cast<double>(period) * TickPeriodMs);
        lastPeriod = period;
    }
    return lateness;
}

// The slideshow's shortest interval between photographs.
constexpr int ViewIntervalMs = 2000;

// The frame timer running while the views of a place are shown in turn at
// the slideshow's shortest interval, as its scrolling titles run while its
// photographs change: each view's photograph decoded in the background
// while the one before is up, then painted.
std::vector<double> FrameTimerUnderViews(int place, int seconds)
{
    Arrive(place);
    ATExplore->ShowViewTab(1);
    WaitForDecoder();
    std::vector<Clock::time_point> ticks;
    ticks.reserve(static_cast<size_t>(seconds) * 1000 / TickPeriodMs + 16);
    // The interface thread sleeps between events, as in the program: a loop
    // polling for events would hold a processor the whole time.
    QTimer nextView;
    QObject::connect(&nextView, &QTimer::timeout,
                     [] { ATExplore->ShowViewTab(ATExplore->CurrentTab() % ATExplore->TabViewCount() + 1); });
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    StartFrameTimer(TickPeriodMs, [&] { ticks.push_back(Clock::now()); });
    nextView.start(ViewIntervalMs);
    end.start(seconds * 1000);
    loop.exec();
    StopFrameTimer();
    // The timer thread starts its schedule when it begins, which on a busy
    // machine is later than the call to start it: measured from the call,
    // every tick would look late by that delay.
    return TickLateness(ticks, FrameTimerScheduleStart());
}

void ClickThroughStartWindow()
{
    ATStartWin->show();
    const auto start = Clock::now();
    while (!ATHomeWin->isVisible() && MsSince(start) < 10000) {
        QCoreApplication::processEvents();
        QTest::mouseClick(ATStartWin, Qt::LeftButton);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // As the program's entry point does.
    ReturnLargeBlocksToSystem();
    const std::string screen = argc > 1 ? argv[1] : "1024x768";
    const int timerSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const auto scratch = std::filesystem::temp_directory_path() / ("armtour-explore-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "registry");
    std::filesystem::create_directories(scratch / "runtime");
    std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform's notes on raising windows would bury the figures.
    setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    setenv("ARMTOUR_SCREEN", screen.c_str(), 1);
    setenv("ARMTOUR_DATA_DIR", DEMO_DATA_DIR, 1);
    setenv("ARMTOUR_REGISTRY_DIR", (scratch / "registry").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    setenv("ARMTOUR_AUDIO", "none", 1);
    SetMessageBoxResponder([](const MessageBoxRequest& request) {
        std::fprintf(stderr, "message box: %s\n", request.text.c_str());
        return request.buttons == MessageBoxButtons::Ok ? BoxOk : BoxCancel;
    });

    ArmtourApplication app(argc, argv);
    PrepareMidiPlayback();
    CreateProgramWindows();
    ClickThroughStartWindow();
    if (!ATHomeWin->isVisible()) {
        std::fprintf(stderr, "the control screen did not come up\n");
        return 1;
    }
    ATHomeWin->hide();
    // The help that the start leaves open would lie over the photographs.
    ATHelpWin->hide();
    PaintWatch watch;
    for (const char* name : {"LanPicture", "PortPicture"})
        ATExplore->findChild<QWidget*>(name)->installEventFilter(&watch);

    std::vector<double> prefetched, prefetchedPainting, first, firstPainting;
    const int places = Tables.PlaceCount;
    int mostViews = 0, mostViewCount = 0; // the place with the most views
    for (int place = 0; place < places; ++place) {
        // Straight after arriving: nothing of the place is decoded yet.
        Arrive(place);
        if (ATExplore->TabViewCount() > mostViewCount) {
            mostViews = place;
            mostViewCount = ATExplore->TabViewCount();
        }
        const Sample arrival = EnterToPaint(watch);
        first.push_back(arrival.total);
        firstPainting.push_back(arrival.painting);
        // Every further view was decoded while the one before was on screen.
        for (int tab = 2; tab <= ATExplore->TabViewCount(); ++tab) {
            WaitForDecoder();
            const Sample next = EnterToPaint(watch);
            prefetched.push_back(next.total);
            prefetchedPainting.push_back(next.painting);
        }
        WaitForDecoder();
    }
    const QImage& onScreen = GetViewPicture(ATExplore->CurrentView());
    const double plain = PlainDrawMs(onScreen, ATExplore->size());

    std::printf("explore screen %s, %d places, demo data set; load average %s\n", screen.c_str(), places,
                LoadAverage().c_str());
    std::printf("baseline: plain 1:1 draw of a %dx%d photograph: %.3f ms\n", onScreen.width(), onScreen.height(),
                plain);
    int unpainted = 0;
    PrintFigure("Enter on a prefetched view to painted", prefetched, plain, 0);
    PrintFigure("  of which painting", Painted(prefetchedPainting, unpainted), plain, 0);
    PrintFigure("Enter on arrival (first view) to painted", first, plain, 0);
    PrintFigure("  of which painting", Painted(firstPainting, unpainted), plain, 0);
    const ProcessMemory memory = ReadProcessMemory();
    std::printf("resident memory after every view of every place: VmRSS %.1f MB, VmHWM %.1f MB\n", memory.rssMb,
                memory.hwmMb);

    const std::vector<double> lateness = FrameTimerUnderViews(mostViews, timerSeconds);
    const double tickP99 = Percentile(lateness, 0.99);
    std::printf("frame timer at %d ms for %d s, a view shown every %d ms: lateness at the handler p50 %.3f ms  "
                "p99 %.3f  max %.3f  (%zu periods)\n",
                TickPeriodMs, timerSeconds, ViewIntervalMs, Percentile(lateness, 0.5), tickP99, Percentile(lateness, 1),
                lateness.size());

    std::printf("verdict:\n");
    if (unpainted > 0) {
        allMet = false;
        std::printf("  %d rounds ended without the photograph painted: failed\n", unpainted);
    }
    if (const Targets* targets = TargetsFor(screen)) {
        Verdict("Enter on a prefetched view (median)", Median(prefetched), targets->prefetchedMs, "ms");
        Verdict("first view on arrival (median)", Median(first), targets->firstMs, "ms");
        Verdict("resident after every view", memory.rssMb, targets->residentMb, "MB");
    } else {
        std::printf("  no targets for the views at this screen size\n");
    }
    std::printf("  frame timer p99 under views, target below 1 ms: %s\n", tickP99 < 1 ? "met" : "not met");
    allMet = allMet && tickP99 < 1;

    ATExplore->ReleaseExplore();
    DestroyProgramWindows();
    FreeTables();
    std::filesystem::remove_all(scratch);
    return allMet ? 0 : 1;
}
