/*
 * Runs a fixed-size window modally on a nested event loop. Exec shows the window and blocks until
 * Done, a close-box click or any hide quits the loop. It then returns result_.
 */
#include "screens/info/ModalWindow.h"

#include "platform/InsetWindows.h"
#include "program/ScreenStage.h"

#include <QCloseEvent>
#include <QEventLoop>

ModalWindow::ModalWindow(const char* formName, const QString& caption, QSize clientSize, bool bordered)
    : ProgramWindow(formName, bordered ? WindowRole::CaptionedInset : WindowRole::Inset)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    SetColours(WindowColour, Qt::white);
}

int ModalWindow::Exec()
{
    CentreFrame();
    // The result defaults to 2, so a hide from elsewhere, without Done, reads as Cancel.
    result_ = 2;
    ModalBlock block(Frame());
    QEventLoop loop;
    loop_ = &loop;
    show();
    Stage()->Activate(this);
    // Activation may already have hidden the window. The loop is entered only while the window is
    // visible, because once it is hidden nothing would quit the loop.
    if (isVisible())
        loop.exec();
    loop_ = nullptr;
    return result_;
}

void ModalWindow::Done(int result)
{
    result_ = result;
    hide();
    if (loop_)
        loop_->quit();
}

void ModalWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Done(2);
}

void ModalWindow::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    if (loop_)
        loop_->quit();
}
