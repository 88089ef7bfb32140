#pragma once
// The chooser panels of the Tour and Slideshow tabs: a lit panel is lowered
// and darker, its normal colour less 0x2424 in blue-green-red order.
#include <QFrame>
#include <QPalette>

inline void SetPanelLit(QFrame* panel, const QColor& normal, bool lit)
{
    const QColor colour = lit ? QColor(normal.red() - 0x24, normal.green() - 0x24, normal.blue()) : normal;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    panel->setFrameShadow(lit ? QFrame::Sunken : QFrame::Raised);
}
