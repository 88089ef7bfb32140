#include "program/FrameTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A period long enough that the timer thread never ticks during a test;
// ticks come from FrameTimerTick instead.
constexpr int Hour = 3600000;

class FrameTimerTest : public ::testing::Test {
protected:
    ~FrameTimerTest() override { StopFrameTimer(); }
    void Drain() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }
    int first = 0;
    int second = 0;
};

TEST_F(FrameTimerTest, SecondStartIsIgnored)
{
    StartFrameTimer(Hour, [this] { ++first; });
    StartFrameTimer(Hour, [this] { ++second; });
    FrameTimerTick();
    Drain();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(TickPending);
}

TEST_F(FrameTimerTest, StopWhenNotRunningDoesNothing)
{
    StopFrameTimer();
    EXPECT_FALSE(FrameTimerRunning());
    StartFrameTimer(Hour, [this] { ++first; });
    EXPECT_TRUE(FrameTimerRunning());
}

TEST_F(FrameTimerTest, TickQueuedBeforeStopReachesNoHandler)
{
    StartFrameTimer(Hour, [this] { ++first; });
    FrameTimerTick();
    StopFrameTimer();
    Drain();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(TickPending);
}

TEST_F(FrameTimerTest, TenthSkippedTickIsPostedRegardless)
{
    StartFrameTimer(Hour, [this] { ++first; });
    // One tick posted, then nine skipped while it waits; the tenth skip posts again.
    for (int i = 0; i < 10; ++i)
        FrameTimerTick();
    Drain();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 11; ++i)
        FrameTimerTick();
    Drain();
    EXPECT_EQ(first, 3);
}

TEST_F(FrameTimerTest, HandlerCanHandOverToAnother)
{
    StartFrameTimer(Hour, [this] {
        ++first;
        StopFrameTimer();
        StartFrameTimer(Hour, [this] { ++second; });
    });
    FrameTimerTick();
    Drain();
    FrameTimerTick();
    Drain();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The thread's n-th tick is due n periods after the start and never comes
// earlier, so no more ticks than whole periods can have been handled. A
// loaded machine delays ticks and drops those that find one still pending,
// so it gets eight times the time the ticks need: still less than the ten
// times a period ten times too long would take.
TEST_F(FrameTimerTest, TimerThreadTicksAtItsPeriod)
{
    constexpr int Period = 10;
    constexpr int Ticks = 40;
    constexpr int Slack = 8;
    QElapsedTimer clock;
    clock.start();
    StartFrameTimer(Period, [this] { ++first; });
    while (first < Ticks && clock.elapsed() < Ticks * Period * Slack)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 elapsed = clock.elapsed();
    const int handled = first;
    StopFrameTimer();
    EXPECT_GE(handled, Ticks) << "in " << elapsed << " ms";
    EXPECT_LE(handled, elapsed / Period) << "in " << elapsed << " ms";
}

// Counts its paints.
class PaintCounter : public QWidget {
public:
    PaintCounter() { resize(200, 100); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class HeldPaintTest : public FrameTimerTest {
protected:
    HeldPaintTest()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Drain();
        window.paints = 0;
    }
    // The events now queued, without waiting for more.
    static void RunQueued() { QCoreApplication::processEvents(); }
    PaintCounter window;
};

// While the service runs a window paints right after a tick's handler, so
// that a long paint does not hold up the next tick.
TEST_F(HeldPaintTest, AWindowPaintsRightAfterTheNextTick)
{
    int paintsSeenByHandler = -1;
    StartFrameTimer(Hour, [&] { paintsSeenByHandler = window.paints; });
    window.update();
    RunQueued();
    EXPECT_EQ(window.paints, 0);
    FrameTimerTick();
    RunQueued();
    EXPECT_EQ(paintsSeenByHandler, 0);
    EXPECT_EQ(window.paints, 1);
    // Asked again, held again.
    window.update();
    RunQueued();
    EXPECT_EQ(window.paints, 1);
    FrameTimerTick();
    RunQueued();
    EXPECT_EQ(window.paints, 2);
}

// Ticks that stop coming, or a service that stops, hold no paint for long.
TEST_F(HeldPaintTest, APaintWaitsNoLongerThanItsDeadlineOrTheServiceStopping)
{
    StartFrameTimer(Hour, [] {});
    window.update();
    QElapsedTimer clock;
    clock.start();
    while (window.paints == 0 && clock.elapsed() < 10 * LongestPaintWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(window.paints, 1);
    EXPECT_GE(clock.elapsed(), LongestPaintWaitMs - 1);

    window.update();
    RunQueued();
    EXPECT_EQ(window.paints, 1);
    StopFrameTimer();
    EXPECT_EQ(window.paints, 2);
    // Without the service a window paints as the events come.
    window.update();
    RunQueued();
    EXPECT_EQ(window.paints, 3);
}

} // namespace
