#pragma once
// SIGTERM, SIGINT and SIGHUP, the system's ways of asking the program to
// end: a flag set at once, and a call on the interface thread.
#include <atomic>
#include <functional>

class QObject;

// From now on each of the three signals sets `raised` in the signal handler
// itself, so that a loop waiting on the interface thread, with no events
// handled, sees it; and then calls onSignal on the interface thread
// (through a socket pair the handler writes to). owner keeps the watcher
// alive.
void WatchTerminationSignals(QObject* owner, std::atomic<bool>& raised, std::function<void()> onSignal);
