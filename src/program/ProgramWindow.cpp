#include "program/ProgramWindow.h"

#include "program/Shutdown.h"

#include <QCloseEvent>

ProgramWindow::ProgramWindow(const char* formName, Qt::WindowFlags extraFlags)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | extraFlags)
{
    setObjectName(formName);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void ProgramWindow::SetColours(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    setAutoFillBackground(true);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Shutdown();
}
