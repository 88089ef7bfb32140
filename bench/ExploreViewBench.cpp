// The explore screen on the demo data set, driven like the window tests do
// (offscreen platform, real key events): Enter on a view already decoded
// in the background, and Enter straight after arriving at a place (the
// decode runs while the screen waits), each timed from the key press to the
// end of the picture's paint. The baseline, measured in the same run, is a
// plain 1:1 draw of the same photograph into an image of the window's size.
// At the end every view of every place has been shown; the process's
// resident memory is printed then.
//
// Usage: explore_view_bench [WIDTHxHEIGHT]   (default 1024x768)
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
#include "program/ProgramWindows.h"
#include "program/StartScreen.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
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

// Notes when a photograph control starts painting.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            paintStart = Clock::now();
        }
        return false;
    }
    bool painted = false;
    Clock::time_point paintStart;
};

struct Sample {
    double total;    // key press to paint done
    double painting; // paint start to paint done
};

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
    PaintWatch watch;
    for (const char* name : {"LanPicture", "PortPicture"})
        ATExplore->findChild<QWidget*>(name)->installEventFilter(&watch);

    std::vector<double> prefetched, prefetchedPainting, first, firstPainting;
    const int places = Tables.PlaceCount;
    for (int place = 0; place < places; ++place) {
        // Straight after arriving: nothing of the place is decoded yet.
        Arrive(place);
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

    std::printf("explore screen %s, %d places, demo data set\n", screen.c_str(), places);
    std::printf("baseline: plain 1:1 draw of a %dx%d photograph: %.3f ms\n", onScreen.width(), onScreen.height(),
                plain);
    PrintFigure("Enter on a prefetched view to painted", prefetched, plain, 5.0);
    PrintFigure("  of which painting", prefetchedPainting, plain, 0);
    PrintFigure("Enter on arrival (first view) to painted", first, plain, 10.0);
    PrintFigure("  of which painting", firstPainting, plain, 0);
    const ProcessMemory memory = ReadProcessMemory();
    std::printf("resident memory after every view of every place: VmRSS %.1f MB, VmHWM %.1f MB (target < 100 MB)\n",
                memory.rssMb, memory.hwmMb);

    ATExplore->ReleaseExplore();
    DestroyProgramWindows();
    FreeTables();
    std::filesystem::remove_all(scratch);
    return 0;
}
