#include "platform/DialogOwner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> fallback;

} // namespace

void SetDialogOwnerFallback(QWidget* window)
{
    fallback = window;
}

QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (fallback && fallback->isVisible())
        return fallback;
    return nullptr;
}

void ReturnKeyboardTo(QWidget* owner)
{
    if (!owner || !owner->window()->isVisible())
        return;
    owner->window()->raise();
    owner->window()->activateWindow();
}
