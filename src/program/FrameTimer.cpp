#include "program/FrameTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

std::atomic<bool> TickPending{false};

namespace {

const QEvent::Type TickEventType = static_cast<QEvent::Type>(QEvent::User + 3024);

// Receives tick events; once the service has stopped, a late tick event
// lands here and is dropped.
class TickReceiver : public QObject {
public:
    bool event(QEvent* e) override { return e->type() == TickEventType || QObject::event(e); }
};

// Stands in for the message hook: sees every event, handles ticks.
class TickFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != TickEventType)
            return false;
        // A handler may stop the service and start it with another handler.
        if (const TickHandler current = handler)
            current();
        TickPending = false;
        return true;
    }
    TickHandler handler;
};

struct Service {
    ~Service() { StopFrameTimer(); }
    bool running = false;
    int resolutionMs = 0;
    TickReceiver* receiver = nullptr;
    TickFilter* filter = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};

std::atomic<int> skipCount{0};
Service service;

// The finest period the system offers, at least 1 ms.
int Resolution()
{
    timespec res{};
    clock_getres(CLOCK_MONOTONIC, &res);
    const long ms = res.tv_sec * 1000 + res.tv_nsec / 1000000;
    return ms < 2 ? 1 : static_cast<int>(ms);
}

void RunTimerThread(int periodMs)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs);
    auto next = Clock::now() + period;
    std::unique_lock lock(service.mutex);
    while (!service.stopping) {
        if (service.wake.wait_until(lock, next, [] { return service.stopping; }))
            break;
        FrameTimerTick();
        next += period;
        if (Clock::now() > next + period)
            next = Clock::now() + period; // fell behind: do not burst
    }
}

} // namespace

void FrameTimerTick()
{
    if (TickPending) {
        if (++skipCount < 10)
            return;
    }
    skipCount = 0;
    TickPending = true;
    if (service.receiver)
        QCoreApplication::postEvent(service.receiver, new QEvent(TickEventType));
    else
        TickPending = false;
}

bool FrameTimerRunning()
{
    return service.running;
}

void StartFrameTimer(int periodMs, TickHandler handler)
{
    if (service.running)
        return;
    if (service.resolutionMs == 0)
        service.resolutionMs = Resolution();
    if (!service.receiver)
        service.receiver = new TickReceiver;
    if (!service.filter)
        service.filter = new TickFilter;
    service.filter->handler = std::move(handler);
    skipCount = 0;
    service.stopping = false;
    service.thread = std::thread(RunTimerThread, std::max(periodMs, service.resolutionMs));
    QCoreApplication::instance()->installEventFilter(service.filter);
    service.running = true;
}

void StopFrameTimer()
{
    if (!service.running)
        return;
    service.running = false;
    {
        std::lock_guard lock(service.mutex);
        service.stopping = true;
    }
    service.wake.notify_all();
    service.thread.join();
    TickPending = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(service.filter);
}
