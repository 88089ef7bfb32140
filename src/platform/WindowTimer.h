#pragma once
// A window timer as the screens use it: an interval, an enabled switch and
// a handler. Handlers switch their own timer off first when they are one-shot.
// Tests find timers by object name, read Enabled and Interval, and call
// Fire() instead of waiting.
#include <QObject>
#include <QTimer>
#include <functional>

class WindowTimer : public QObject {
    Q_OBJECT
public:
    WindowTimer(QObject* owner, const char* name, int intervalMs, std::function<void()> onTimer = {});

    bool Enabled() const { return enabled_; }
    // Enabling restarts the interval; disabling drops a pending tick.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A new interval restarts a running timer; 0 stops it.
    void SetInterval(int intervalMs);

    // Runs the handler as if the interval had elapsed.
    void Fire();

    std::function<void()> OnTimer;

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 0;
};
