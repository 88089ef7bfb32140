#pragma once
// SIGTERM, SIGINT and SIGHUP, the system's ways of asking the program to
// end, delivered as a call on the interface thread.
#include <functional>

class QObject;

// From now on each of the three signals calls onSignal on the interface
// thread (through a socket pair the signal handler writes to). owner keeps
// the watcher alive.
void WatchTerminationSignals(QObject* owner, std::function<void()> onSignal);
