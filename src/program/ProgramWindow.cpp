/*
 * A top-level window is a frameless window of its own; any other role makes the window a child of
 * the stage. It joins the stage at the layer its role maps to and reports each show and hide to
 * it. Inset roles also get an InsetFrame, which is shown before the window and hidden after it.
 */
#include "program/ProgramWindow.h"

#include "platform/InsetWindows.h"
#include "program/ScreenStage.h"
#include "program/Shutdown.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// Both inset roles map to Inset; a TopLevel window never reaches this because the constructor
// returns before Join.
StageLayer LayerOf(WindowRole role)
{
    switch (role) {
    case WindowRole::Screen:
        return StageLayer::Screen;
    case WindowRole::Overlay:
        return StageLayer::Overlay;
    default:
        return StageLayer::Inset;
    }
}

} // namespace

ProgramWindow::ProgramWindow(const char* formName, WindowRole role, Qt::WindowFlags extraFlags)
    : QWidget(role == WindowRole::TopLevel ? nullptr : Stage(),
              role == WindowRole::TopLevel ? Qt::Window | Qt::FramelessWindowHint | extraFlags : Qt::Widget),
      role_(role)
{
    setObjectName(formName);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (!OnStage())
        return;
    if (role == WindowRole::Inset || role == WindowRole::CaptionedInset)
        frame_ = new InsetFrame(Stage(), this, role == WindowRole::CaptionedInset, [this] { close(); });
    Stage()->Join(this, LayerOf(role));
    // Created hidden like every window, not shown with the stage.
    QWidget::setVisible(false);
}

ProgramWindow::~ProgramWindow()
{
    // StageIfMade does not create a stage, so a window destroyed after the stage has gone does not
    // make a new one.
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
    // The frame is shown first and hidden last, so the window is never visible outside its frame.
    if (frame_ && visible)
        frame_->setVisible(true);
    QWidget::setVisible(visible);
    if (frame_ && !visible)
        frame_->setVisible(false);
    if (visible)
        Stage()->Shown(this);
    else
        Stage()->Hidden(this);
}

void ProgramWindow::ReleaseWhileHidden()
{
    if (OnStage())
        return;
    QTimer::singleShot(0, this, [this] {
        // This test runs only after the current event, so a window shown again meanwhile keeps its
        // resources, and one never created is left alone.
        if (isHidden() && testAttribute(Qt::WA_WState_Created))
            destroy();
    });
}

void ProgramWindow::PlaceFrameAt(QPoint topLeft)
{
    if (frame_)
        frame_->PlaceAt(topLeft);
    else
        move(topLeft);
}

void ProgramWindow::CentreFrame()
{
    if (frame_)
        frame_->Centre();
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
    // The close is always refused; Shutdown ends the program instead.
    event->ignore();
    Shutdown();
}
