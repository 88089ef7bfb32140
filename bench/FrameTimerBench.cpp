// The frame timer at 14 ms: how far each tick lands from its due time
// (start + n x 14 ms), at the timer thread and at the tick handler on the
// interface thread, after the trip through the event queue. The baseline,
// measured in the same run, is a bare loop sleeping to the same absolute
// deadlines with clock_nanosleep: what the system itself gives.
//
// Usage: frame_timer_bench [SECONDS]   (default 10 for each of the three)
#include "BenchFigures.h"
#include "platform/PeriodicThread.h"
#include "program/FrameTimer.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PeriodMs = 14;
using Clock = std::chrono::steady_clock;

// Distance in milliseconds of each tick from its due time. The due times
// are the schedule's own: every 14 ms at the phase most ticks keep (the
// median), so that a thread that starts a little late is not counted
// against every tick after.
std::vector<double> Deviations(const std::vector<Clock::time_point>& ticks, Clock::time_point start)
{
    std::vector<double> offsets;
    for (const auto tick : ticks) {
        const double sinceStart = std::chrono::duration<double, std::milli>(tick - start).count();
        offsets.push_back(std::remainder(sinceStart, PeriodMs));
    }
    const double phase = Median(offsets);
    std::vector<double> deviations;
    for (const double offset : offsets)
        deviations.push_back(std::abs(std::remainder(offset - phase, PeriodMs)));
    return deviations;
}

// Periods between the first and the last tick that got no tick of their own.
int MissedPeriods(const std::vector<Clock::time_point>& ticks)
{
    if (ticks.size() < 2)
        return 0;
    const double span = std::chrono::duration<double, std::milli>(ticks.back() - ticks.front()).count();
    return static_cast<int>(std::lround(span / PeriodMs)) + 1 - static_cast<int>(ticks.size());
}

void PrintDeviations(const char* what, const std::vector<Clock::time_point>& ticks, Clock::time_point start,
                     double baselineP99)
{
    const std::vector<double> deviations = Deviations(ticks, start);
    const double p99 = Percentile(deviations, 0.99);
    std::printf("%-40s p50 %6.3f ms  p99 %6.3f  max %6.3f  (%zu ticks, %d periods missed)  p99 x%.1f baseline  "
                "target p99 < 1 ms: %s\n",
                what, Percentile(deviations, 0.5), p99, Percentile(deviations, 1), deviations.size(),
                MissedPeriods(ticks), baselineP99 > 0 ? p99 / baselineP99 : 0.0, p99 < 1 ? "met" : "NOT met");
}

std::vector<Clock::time_point> BareSleeps(int seconds)
{
    std::vector<Clock::time_point> ticks;
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const int count = seconds * 1000 / PeriodMs;
    for (int n = 0; n < count; ++n) {
        due.tv_nsec += PeriodMs * 1000000L;
        if (due.tv_nsec >= 1000000000L) {
            due.tv_nsec -= 1000000000L;
            ++due.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
        ticks.push_back(Clock::now());
    }
    return ticks;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QCoreApplication app(argc, argv);
    std::printf("frame timer at %d ms, %d s for each; load average before: %s\n", PeriodMs, seconds,
                LoadAverage().c_str());

    const auto bareStart = Clock::now();
    const std::vector<Clock::time_point> bareTicks = BareSleeps(seconds);

    Clock::time_point threadStart;
    std::vector<Clock::time_point> threadTicks;
    threadTicks.reserve(static_cast<size_t>(seconds) * 1000 / PeriodMs + 16);
    {
        PeriodicThread thread;
        threadStart = Clock::now();
        thread.Start(PeriodMs, [&] { threadTicks.push_back(Clock::now()); });
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        thread.Stop();
    }

    std::vector<Clock::time_point> handlerTicks;
    handlerTicks.reserve(threadTicks.capacity());
    const auto handlerStart = Clock::now();
    StartFrameTimer(PeriodMs, [&] { handlerTicks.push_back(Clock::now()); });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    StopFrameTimer();

    const double baseline = Percentile(Deviations(bareTicks, bareStart), 0.99);
    PrintDeviations("baseline: clock_nanosleep to deadlines", bareTicks, bareStart, baseline);
    PrintDeviations("PeriodicThread, at the timer thread", threadTicks, threadStart, baseline);
    PrintDeviations("FrameTimer, at the tick handler", handlerTicks, handlerStart, baseline);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
