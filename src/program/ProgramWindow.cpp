#include "program/ProgramWindow.h"

#include "program/ScreenStage.h"
#include "program/Shutdown.h"

#include <QCloseEvent>

namespace {

QWidget* ParentFor(WindowRole role)
{
    return role == WindowRole::TopLevel ? nullptr : Stage();
}

Qt::WindowFlags FlagsFor(WindowRole role, Qt::WindowFlags extraFlags)
{
    switch (role) {
    case WindowRole::TopLevel:
        return Qt::Window | Qt::FramelessWindowHint | extraFlags;
    case WindowRole::Floating:
        // A dialog with a parent is a transient window of the stage.
        return Qt::Dialog | Qt::FramelessWindowHint | extraFlags;
    case WindowRole::Screen:
    case WindowRole::Overlay:
        break;
    }
    return Qt::Widget;
}

} // namespace

ProgramWindow::ProgramWindow(const char* formName, WindowRole role, Qt::WindowFlags extraFlags)
    : QWidget(ParentFor(role), FlagsFor(role, extraFlags)), role_(role)
{
    setObjectName(formName);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (OnStage()) {
        Stage()->Join(this, role == WindowRole::Screen ? StageLayer::Screen : StageLayer::Overlay);
        // Created hidden like every window, not shown with the stage.
        QWidget::setVisible(false);
    }
}

ProgramWindow::~ProgramWindow()
{
    if (ScreenStage* stage = StageIfMade(); stage && OnStage())
        stage->Leave(this);
}

void ProgramWindow::setVisible(bool visible)
{
    if (!OnStage()) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible)
        Stage()->BeforeShow();
    QWidget::setVisible(visible);
    if (visible)
        Stage()->Shown(this);
    else
        Stage()->Hidden(this);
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
