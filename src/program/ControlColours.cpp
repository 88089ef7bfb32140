#include "program/ControlColours.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QScrollBar>

namespace {

// Silver buttons on a paler track; Qt works out the text (black), the
// shades and the disabled colours from these two.
const QColor ButtonColour(212, 212, 212);
const QColor TrackColour(236, 236, 236);

} // namespace

void GiveLightControlColours(QWidget* control)
{
    control->setPalette(QPalette(ButtonColour, TrackColour));
}

void GiveLightScrollBars(QAbstractScrollArea* area)
{
    GiveLightControlColours(area->horizontalScrollBar());
    GiveLightControlColours(area->verticalScrollBar());
}
