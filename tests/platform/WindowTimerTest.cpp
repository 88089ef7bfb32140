/*
 * Tests WindowTimer, a named timer object owned by a QObject that runs its handler OnTimer from
 * the Qt event loop while enabled. It starts disabled, can be fired by hand, and never fires with
 * a zero interval.
 */
#include "platform/WindowTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(WindowTimer, ReportsItsStateAndRunsItsHandler)
{
    QObject owner;
    int fired = 0;
    // The name becomes the object name under owner, so findChild finds it; the timer is created
    // disabled.
    WindowTimer timer(&owner, "InitTimer", 100, [&] { ++fired; });
    EXPECT_EQ(owner.findChild<WindowTimer*>("InitTimer"), &timer);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 100);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // Fire runs the handler directly, without the event loop.
    timer.Fire();
    EXPECT_EQ(fired, 1);
}

TEST(WindowTimer, FiresFromTheEventLoopUntilSwitchedOff)
{
    QObject owner;
    int fired = 0;
    WindowTimer timer(&owner, "SearchTimer", 5);
    // A one-shot handler switches its own timer off first.
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        ++fired;
    };
    timer.SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    // Events are processed for at most 5 seconds, so a timer that never fires fails the test
    // instead of hanging it.
    while (fired == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Enabled());
}

TEST(WindowTimer, ZeroIntervalNeverFires)
{
    QObject owner;
    int fired = 0;
    WindowTimer timer(&owner, "ShowTimer", 0, [&] { ++fired; });
    timer.SetEnabled(true);
    // Events are processed for up to 20 ms; even when enabled, a zero interval gives no call.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(fired, 0);
}

} // namespace
