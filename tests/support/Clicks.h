#pragma once
// A left click as the window system delivers it: press, then release.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void ClickAt(QWidget* widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}
