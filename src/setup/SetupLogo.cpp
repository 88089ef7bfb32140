/*
 * Paints a fixed 128 by 71 logo: a blue sky, a dark hill outline across it, a darker band along
 * the bottom carrying the maker's name in white, and a thin black border.
 */
#include "setup/SetupLogo.h"

#include "platform/Fonts.h"

#include <QPainter>
#include <QPainterPath>

SetupLogo::SetupLogo(QWidget* parent) : QWidget(parent)
{
    setObjectName("Logo");
    setFixedSize(128, 71);
}

void SetupLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(92, 140, 196));
    QPainterPath fell;
    fell.moveTo(0, 46);
    fell.quadTo(30, 18, 52, 14);
    fell.quadTo(80, 24, 128, 40);
    fell.lineTo(128, 71);
    fell.lineTo(0, 71);
    fell.closeSubpath();
    p.fillPath(fell, QColor(52, 70, 74));
    // The band starts at y 48, over the hill's lower part, so it must be painted after the hill to
    // cover it.
    p.fillRect(QRect(0, 48, 128, 23), QColor(0, 40, 64));
    p.setPen(Qt::white);
    p.setFont(ProgramFont(FontFace::TimesNewRoman, 14, true));
    p.drawText(QRect(0, 50, 128, 20), Qt::AlignCenter, "Moorwise");
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The rectangle is pulled in by one pixel on the right and bottom so the border's far sides
    // fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
