#include "program/FrameTimer.h"

#include "platform/PeriodicThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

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
    PeriodicThread ticker;
};

std::atomic<int> skipCount{0};
Service service;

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

std::chrono::steady_clock::time_point FrameTimerScheduleStart()
{
    return service.ticker.ScheduleStart();
}

void StartFrameTimer(int periodMs, TickHandler handler)
{
    if (service.running)
        return;
    if (service.resolutionMs == 0)
        service.resolutionMs = FinestTimerResolutionMs();
    if (!service.receiver)
        service.receiver = new TickReceiver;
    if (!service.filter)
        service.filter = new TickFilter;
    service.filter->handler = std::move(handler);
    skipCount = 0;
    service.ticker.Start(std::max(periodMs, service.resolutionMs), FrameTimerTick);
    QCoreApplication::instance()->installEventFilter(service.filter);
    service.running = true;
}

void StopFrameTimer()
{
    if (!service.running)
        return;
    service.running = false;
    service.ticker.Stop();
    TickPending = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(service.filter);
}
