#include "platform/Hints.h"

#include <QEvent>
#include <QObject>

namespace {

bool enabled = true;

class HintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip && !enabled; }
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

void InstallHintFilter(QObject* application)
{
    application->installEventFilter(new HintFilter(application));
}
