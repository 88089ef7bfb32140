#pragma once
// The control screen's sheets are dark blue: their labels and option
// texts are white (grey when disabled), set through the palette.
#include <QLabel>
#include <QString>

// A disabled control's text is grey, as a disabled control's should be.
inline const QColor DisabledText(128, 128, 128);

template <typename T>
T* WithWhiteText(T* control, const QString& name)
{
    control->setObjectName(name);
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, DisabledText);
    control->setPalette(p);
    return control;
}

inline QLabel* WhiteLabel(QWidget* parent, const QString& name, const QString& text)
{
    return WithWhiteText(new QLabel(text, parent), name);
}
