#pragma once
// The raised panel of the about and upgrade boxes with its labels, and the
// OK button below it.
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

QFrame* InfoPanel(QWidget* box, QRect geometry);
QLabel* InfoLabel(QWidget* panel, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
// The product picture, 55 x 70.
QLabel* ProgramIcon(QWidget* panel, QPoint at);
QPushButton* OkButton(QWidget* box);
