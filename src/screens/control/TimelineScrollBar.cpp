#include "screens/control/TimelineScrollBar.h"

#include "data/TimelinePeriods.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

namespace {
// The bar's own range ends where the dragged thumb stops.
constexpr int ThumbLimit = TimelineMaximum - TimelineScrollBar::PageSize + 1;
} // namespace

TimelineScrollBar::TimelineScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setRange(0, ThumbLimit);
    setPageStep(PageSize);
    setSingleStep(LineSize);
    // It takes the focus like any control; its context menu would move it
    // behind our back, so a right click brings the window's menu instead.
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &TimelineScrollBar::ActionTriggered);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { MoveTo(ScrollKind::ThumbRelease, value()); });
}

void TimelineScrollBar::SetPosition(int position)
{
    position_ = std::clamp(position, 0, TimelineMaximum);
    setValue(std::min(position_, ThumbLimit));
}

void TimelineScrollBar::MoveTo(ScrollKind kind, int position)
{
    position_ = std::clamp(position, 0, TimelineMaximum);
    // Inside an action Qt then takes this value as the slider's position too.
    setValue(std::min(position_, ThumbLimit));
    emit Scrolled(kind, position_);
}

// Qt has already moved the slider by its own sizes; the position is ours.
void TimelineScrollBar::ActionTriggered(int action)
{
    switch (action) {
    case SliderSingleStepAdd:
        MoveTo(ScrollKind::LineStep, position_ + LineSize);
        break;
    case SliderSingleStepSub:
        MoveTo(ScrollKind::LineStep, position_ - LineSize);
        break;
    case SliderPageStepAdd:
        MoveTo(ScrollKind::PageStep, position_ + PageStepSize);
        break;
    case SliderPageStepSub:
        MoveTo(ScrollKind::PageStep, position_ - PageStepSize);
        break;
    case SliderToMinimum:
        MoveTo(ScrollKind::End, 0);
        break;
    case SliderToMaximum:
        MoveTo(ScrollKind::End, TimelineMaximum);
        break;
    case SliderMove:
        MoveTo(isSliderDown() ? ScrollKind::ThumbDrag : ScrollKind::LineStep, sliderPosition());
        break;
    default:
        break;
    }
}

// Left and Up step towards the start, Right and Down towards the end, as
// scroll bars do everywhere; Qt's horizontal scroll bar has them reversed.
void TimelineScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The wheel steps by lines, as the arrow buttons do; away from the user is
// towards the start. (QScrollBar takes wheel events in event(), not wheelEvent().)
bool TimelineScrollBar::event(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QScrollBar::event(event);
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches != 0)
        MoveTo(ScrollKind::LineStep, position_ - notches * QApplication::wheelScrollLines() * LineSize);
    event->accept();
    return true;
}
