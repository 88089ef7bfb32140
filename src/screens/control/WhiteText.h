#pragma once
// The control screen's sheets are dark blue: their labels and option
// texts are white, set through the palette.
#include <QLabel>
#include <QString>

template <typename T>
T* WithWhiteText(T* control, const QString& name)
{
    control->setObjectName(name);
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    control->setPalette(p);
    return control;
}

inline QLabel* WhiteLabel(QWidget* parent, const QString& name, const QString& text)
{
    return WithWhiteText(new QLabel(text, parent), name);
}
