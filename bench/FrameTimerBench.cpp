// The frame timer at 14 ms: how late each tick lands after its own due
// time, at the timer thread and at the tick handler on the interface
// thread, after the trip through the event queue. The baseline, measured
// in the same run, is a bare thread sleeping to the same absolute
// deadlines with clock_nanosleep and the same timer slack: what the system
// itself gives. The three series take turns a second at a time, so that a
// change in the machine's load falls on all three alike.
//
// Usage: frame_timer_bench [SECONDS]   (default 10 for each of the three)
// Exits with 2 when the handler's p99 misses its target.
#include "BenchFigures.h"
#include "platform/PeriodicThread.h"
#include "program/FrameTimer.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <vector>

namespace {

constexpr int PeriodMs = 14, SliceMs = 1000;
constexpr double TargetP99Ms = 1.0;
using Clock = std::chrono::steady_clock;
constexpr auto Period = std::chrono::milliseconds(PeriodMs);

// The ticks of one slice, and when the timer's schedule began: its due
// times are that start plus whole periods.
struct Slice {
    Clock::time_point start;
    std::vector<Clock::time_point> ticks;
};

struct Series {
    std::vector<double> lateness; // milliseconds, one a tick
    int missed = 0;               // due times that got no tick
};

// Walks the schedule the timer keeps: each tick answers the next due time;
// a tick more than a period behind skips the due times already gone, which
// count as missed. A tick 10 ms late counts 10 ms.
void AddSlice(Series& series, const Slice& slice)
{
    auto due = slice.start + Period;
    for (const auto tick : slice.ticks) {
        series.lateness.push_back(std::chrono::duration<double, std::milli>(tick - due).count());
        due += Period;
        if (tick > due + Period) {
            const auto skipped = (tick - due) / Period + 1;
            series.missed += static_cast<int>(skipped);
            due += Period * skipped;
        }
    }
}

void PrintSeries(const char* what, const Series& series, double baselineP99, bool hasTarget)
{
    const double p99 = Percentile(series.lateness, 0.99);
    std::printf("%-40s p50 %6.3f ms  p99 %6.3f  max %6.3f  (%zu ticks, %d periods missed)  p99 x%.1f baseline", what,
                Percentile(series.lateness, 0.5), p99, Percentile(series.lateness, 1), series.lateness.size(),
                series.missed, baselineP99 > 0 ? p99 / baselineP99 : 0.0);
    if (hasTarget)
        std::printf("  target p99 < %.0f ms: %s", TargetP99Ms, p99 < TargetP99Ms ? "met" : "not met");
    std::printf("\n");
}

// The bare thread: the same due times, the same skipping and the same
// timer slack as PeriodicThread, nothing else.
void BareSleeps(Slice& slice, const std::atomic<bool>& stop)
{
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    slice.start = Clock::now();
    auto next = slice.start + Period;
    while (!stop) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(next.time_since_epoch());
        const timespec due{static_cast<time_t>(sinceEpoch.count() / 1000000000),
                           static_cast<long>(sinceEpoch.count() % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
        slice.ticks.push_back(Clock::now());
        next += Period;
        const auto now = Clock::now();
        if (now > next + Period)
            next += Period * ((now - next) / Period + 1);
    }
}

// Runs the interface thread's event loop for one slice.
void RunEventLoop(QCoreApplication& app)
{
    QTimer::singleShot(SliceMs, &app, &QCoreApplication::quit);
    app.exec();
}

Slice BareSlice(QCoreApplication& app)
{
    Slice slice;
    slice.ticks.reserve(SliceMs / PeriodMs + 16);
    std::atomic<bool> stop{false};
    std::thread bare(BareSleeps, std::ref(slice), std::cref(stop));
    RunEventLoop(app);
    stop = true;
    bare.join();
    return slice;
}

Slice ThreadSlice(QCoreApplication& app)
{
    Slice slice;
    slice.ticks.reserve(SliceMs / PeriodMs + 16);
    PeriodicThread thread;
    thread.Start(PeriodMs, [&] { slice.ticks.push_back(Clock::now()); });
    RunEventLoop(app);
    thread.Stop();
    slice.start = thread.ScheduleStart();
    return slice;
}

Slice HandlerSlice(QCoreApplication& app)
{
    Slice slice;
    slice.ticks.reserve(SliceMs / PeriodMs + 16);
    StartFrameTimer(PeriodMs, [&] { slice.ticks.push_back(Clock::now()); });
    RunEventLoop(app);
    StopFrameTimer();
    slice.start = FrameTimerScheduleStart();
    return slice;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QCoreApplication app(argc, argv);
    std::printf("frame timer at %d ms, %d s for each in turns of %d ms; load average before: %s\n", PeriodMs,
                seconds, SliceMs, LoadAverage().c_str());

    Series bare, thread, handler;
    for (int round = 0; round < seconds * 1000 / SliceMs; ++round) {
        AddSlice(bare, BareSlice(app));
        AddSlice(thread, ThreadSlice(app));
        AddSlice(handler, HandlerSlice(app));
    }

    const double baseline = Percentile(bare.lateness, 0.99);
    PrintSeries("baseline: clock_nanosleep to deadlines", bare, baseline, false);
    PrintSeries("PeriodicThread, at the timer thread", thread, baseline, false);
    PrintSeries("FrameTimer, at the tick handler", handler, baseline, true);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return Percentile(handler.lateness, 0.99) < TargetP99Ms ? 0 : 2;
}
