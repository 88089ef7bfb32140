#include "screens/info/ModalWindow.h"

#include "platform/DialogOwner.h"
#include "program/ScreenStage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

ModalWindow::ModalWindow(const char* formName, const QString& caption, QSize clientSize, bool bordered)
    : ProgramWindow(formName, WindowRole::Floating, Qt::WindowStaysOnTopHint)
{
    if (bordered)
        setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    SetColours(WindowColour, Qt::white);
}

int ModalWindow::Exec()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    setWindowModality(Qt::ApplicationModal);
    result_ = 2;
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QEventLoop loop;
    loop_ = &loop;
    show();
    Stage()->Activate(this);
    if (isVisible())
        loop.exec();
    loop_ = nullptr;
    setWindowModality(Qt::NonModal);
    ReturnKeyboardTo(owner);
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
