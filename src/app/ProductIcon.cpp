/*
 * Paints the product icon on a 128-unit square scaled to the requested pixel size, then gathers
 * one painting per fixed size into a single QIcon.
 */
#include "app/ProductIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The icon on a 128-unit square, as the menu entry's picture has it.
QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Units become pixels by size/128; at 16 pixels the factor is 0.125, so the 120-unit frame
    // spans 15 pixels.
    p.scale(size / 128.0, size / 128.0);
    QLinearGradient sky(0, 4, 0, 124);
    sky.setColorAt(0, QColor(0x5c, 0x8c, 0xc4));
    sky.setColorAt(0.6, QColor(0xec, 0xc8, 0x96));
    sky.setColorAt(1, QColor(0x28, 0x48, 0x68));
    p.setPen(QPen(QColor(0x00, 0x28, 0x40), 4));
    p.setBrush(sky);
    // The 4-unit inset leaves room for the half of the 4-unit pen that falls outside the frame.
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xec, 0xb4));
    p.drawEllipse(QPointF(86, 48), 10, 10);
    QPainterPath far;
    far.moveTo(6, 80);
    far.quadTo(30, 40, 44, 34);
    far.quadTo(64, 46, 122, 70);
    far.lineTo(122, 84);
    far.lineTo(6, 84);
    p.setBrush(QColor(0x4a, 0x58, 0x68));
    p.drawPath(far);
    // The near hill is drawn after the far one, so it covers the far hill where the two meet.
    QPainterPath near;
    near.moveTo(40, 84);
    near.quadTo(70, 50, 90, 52);
    near.quadTo(108, 60, 122, 76);
    near.lineTo(122, 84);
    p.setBrush(QColor(0x34, 0x46, 0x4a));
    p.drawPath(near);
    // The lake runs from the shoreline at 84 units to the bottom, with its lower corners curved to
    // follow the frame's rounded corners.
    QPainterPath lake;
    lake.moveTo(6, 84);
    lake.lineTo(122, 84);
    lake.lineTo(122, 110);
    lake.quadTo(122, 122, 110, 122);
    lake.lineTo(18, 122);
    lake.quadTo(6, 122, 6, 110);
    p.setBrush(QColor(0x00, 0x28, 0x40));
    p.drawPath(lake);
    QColor ripple(0xec, 0xc8, 0x96);
    ripple.setAlphaF(0.7);
    p.setPen(QPen(ripple, 2));
    p.drawLine(24, 94, 60, 94);
    p.drawLine(50, 102, 100, 102);
    p.drawLine(30, 110, 72, 110);
    return pixmap;
}

} // namespace

QIcon ProductIcon()
{
    QIcon icon;
    // Each size is painted afresh at its own resolution rather than scaled from a single pixmap.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(DrawIcon(size));
    return icon;
}
