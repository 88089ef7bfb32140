#pragma once
// The program's fine tick service for smooth movement. A timer thread of
// its own ticks at a fixed period and posts one tick event at a time to
// the interface thread, where an application-wide event filter calls the
// tick handler. A slow handler makes ticks drop instead of queueing up;
// after ten dropped ticks in a row a tick is posted regardless.
//
// While the service runs, windows paint right after a tick's handler: a
// window's request to paint waits for the next tick (at most
// LongestPaintWaitMs), so that a large paint (a new photograph on a wide
// screen) has a whole period before the tick after it instead of holding
// that tick up.
#include <atomic>
#include <chrono>
#include <functional>

using TickHandler = std::function<void()>;

inline constexpr int LongestPaintWaitMs = 30;

// Ignored while the service runs (the running handler stays).
void StartFrameTimer(int periodMs, TickHandler handler);
// Does nothing when the service is not running.
void StopFrameTimer();

bool FrameTimerRunning();
// When the last run's ticks were scheduled from: their due times are this
// plus whole periods. For measuring lateness, once the service has stopped.
std::chrono::steady_clock::time_point FrameTimerScheduleStart();
// A tick event has been posted and not yet handled.
extern std::atomic<bool> TickPending;

// The timer thread's work for one period, callable by tests.
void FrameTimerTick();
