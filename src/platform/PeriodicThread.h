#pragma once
// A thread of its own that calls a function once every period, paced by
// the steady clock, until it is stopped. It stands in for the system's
// multimedia timer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class PeriodicThread {
public:
    PeriodicThread() = default;
    ~PeriodicThread();
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

    // The first call comes one period after the start. A thread that falls
    // behind skips the missed periods instead of catching up in a burst.
    void Start(int periodMs, std::function<void()> tick);
    // Waits for a call under way to end; does nothing when not running.
    void Stop();
    // When the last run's schedule began: its due times are this plus whole
    // periods. For measuring lateness; read it once the thread has stopped.
    std::chrono::steady_clock::time_point ScheduleStart() const { return scheduleStart_; }

private:
    void Run(int periodMs);

    std::function<void()> tick_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point scheduleStart_;
};

// The finest timer period the system offers, in milliseconds, at least 1.
int FinestTimerResolutionMs();
