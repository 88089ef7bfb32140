#include "platform/PeriodicThread.h"

#include <chrono>
#include <ctime>
#include <sys/prctl.h>

PeriodicThread::~PeriodicThread()
{
    Stop();
}

void PeriodicThread::Start(int periodMs, std::function<void()> tick)
{
    Stop();
    tick_ = std::move(tick);
    stopping_ = false;
    thread_ = std::thread([this, periodMs] { Run(periodMs); });
}

void PeriodicThread::Stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PeriodicThread::Run(int periodMs)
{
    // The kernel may otherwise defer this thread's wake-ups by up to 50 us
    // to group them with others.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs);
    // Each due time is the start's plus whole periods, so no lateness adds up.
    scheduleStart_ = Clock::now();
    auto next = scheduleStart_ + period;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (wake_.wait_until(lock, next, [this] { return stopping_; }))
            break;
        tick_();
        next += period;
        const auto now = Clock::now();
        if (now > next + period)
            next += period * ((now - next) / period + 1);
    }
}

int FinestTimerResolutionMs()
{
    timespec res{};
    if (::clock_getres(CLOCK_MONOTONIC, &res) != 0)
        return 1;
    const long ms = res.tv_sec * 1000 + res.tv_nsec / 1000000;
    return ms < 2 ? 1 : static_cast<int>(ms);
}
