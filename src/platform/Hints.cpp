/*
 * Keeps the hint switch and hide pause in file-level variables read by an application-wide event
 * filter. While hints are off, the filter swallows tooltip events; when a pause is set, it shows a
 * widget's fixed tooltip for that long.
 */
#include "platform/Hints.h"

#include <QHelpEvent>
#include <QObject>
#include <QToolTip>
#include <QWidget>

namespace {

bool enabled = true;
int hidePause = -1;

class HintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        if (!enabled)
            return true;
        // Windows that word their own hints (the map) have no fixed text.
        auto* widget = qobject_cast<QWidget*>(watched);
        // With no pause set, or an empty tooltip, the event goes on to the widget and the
        // toolkit's usual handling.
        if (hidePause < 0 || !widget || widget->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, QRect(),
                           hidePause);
        return true;
    }
};

} // namespace

void SetHintsEnabled(bool on)
{
    enabled = on;
}

bool HintsEnabled()
{
    return enabled;
}

void SetHintHidePause(int milliseconds)
{
    hidePause = milliseconds;
}

int HintHidePause()
{
    return hidePause;
}

void InstallHintFilter(QObject* application)
{
    // Parented to the application, which owns and deletes the filter.
    application->installEventFilter(new HintFilter(application));
}
