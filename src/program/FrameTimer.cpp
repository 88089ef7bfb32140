#include "program/FrameTimer.h"

#include "platform/PeriodicThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

std::atomic<bool> TickPending{false};

namespace {

const QEvent::Type TickEventType = static_cast<QEvent::Type>(QEvent::User + 3024);

// Receives tick events; once the service has stopped, a late tick event
// lands here and is dropped.
class TickReceiver : public QObject {
public:
    bool event(QEvent* e) override { return e->type() == TickEventType || QObject::event(e); }
};

// Stands in for the message hook: sees every event, handles ticks, and
// holds windows' paints until just after a tick.
class TickFilter : public QObject {
public:
    TickFilter()
    {
        paintDeadline_.setSingleShot(true);
        paintDeadline_.setTimerType(Qt::PreciseTimer);
        paintDeadline_.setInterval(LongestPaintWaitMs);
        QObject::connect(&paintDeadline_, &QTimer::timeout, [this] { PaintHeldWindows(); });
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest && !painting_ && watched->isWidgetType()) {
            HoldPaint(static_cast<QWidget*>(watched));
            return true;
        }
        if (e->type() != TickEventType)
            return false;
        // A handler may stop the service and start it with another handler.
        if (const TickHandler current = handler)
            current();
        TickPending = false;
        PaintHeldWindows();
        return true;
    }

    // Paints what waits; done at a tick, at the deadline and when the service stops.
    void PaintHeldWindows()
    {
        paintDeadline_.stop();
        painting_ = true;
        for (const QPointer<QWidget>& window : std::exchange(held_, {}))
            if (window) {
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(window, &request);
            }
        painting_ = false;
    }

    TickHandler handler;

private:
    void HoldPaint(QWidget* window)
    {
        if (std::find(held_.begin(), held_.end(), window) == held_.end())
            held_.emplace_back(window);
        if (!paintDeadline_.isActive())
            paintDeadline_.start();
    }

    // A window's paint is asked for once until it has painted (Qt posts no
    // second request meanwhile), so a held request must be delivered.
    std::vector<QPointer<QWidget>> held_;
    QTimer paintDeadline_;
    bool painting_ = false;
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
    service.filter->PaintHeldWindows();
}
