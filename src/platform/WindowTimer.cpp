/*
 * Wraps a QTimer in an enabled switch and an interval. Each change passes through Restart, which
 * stops the timer and starts it again only when enabled with a positive interval. A timeout calls
 * Fire, which calls OnTimer when one is set.
 */
#include "platform/WindowTimer.h"

WindowTimer::WindowTimer(QObject* owner, const char* name, int intervalMs, std::function<void()> onTimer)
    : QObject(owner), OnTimer(std::move(onTimer)), interval_(intervalMs)
{
    setObjectName(name);
    // PreciseTimer keeps millisecond accuracy instead of letting Qt coarsen the interval.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::Fire);
}

void WindowTimer::SetEnabled(bool enabled)
{
    // An unchanged value returns early, so a repeated SetEnabled(true) does not push back a
    // pending tick.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Restart();
}

void WindowTimer::SetInterval(int intervalMs)
{
    if (intervalMs == interval_)
        return;
    interval_ = intervalMs;
    Restart();
}

void WindowTimer::Fire()
{
    if (OnTimer)
        OnTimer();
}

void WindowTimer::Restart()
{
    timer_.stop();
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}
