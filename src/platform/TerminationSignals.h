#pragma once
// SIGTERM, SIGINT and SIGHUP, the system's ways of asking the program to
// end: a flag set at once, and a call on the interface thread.
#include <atomic>
#include <chrono>
#include <functional>

class QObject;

// From now on each of the three signals sets `raised` in the signal handler
// itself, so that a loop waiting on the interface thread, with no events
// handled, sees it; and then calls onSignal on the interface thread
// (through a socket pair the handler writes to). owner keeps the watcher
// alive.
//
// A read that never returns can hold the interface thread, where the
// orderly end runs; so a process still running this long after a signal
// ends itself, with exit code 0.
void WatchTerminationSignals(QObject* owner, std::atomic<bool>& raised, std::function<void()> onSignal);

inline constexpr std::chrono::seconds TerminationGrace{3};
