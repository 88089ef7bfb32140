/*
 * Picks a parent for dialogs from the modal widget, the active window or the visible inset holder,
 * and reactivates an owner's top-level window after a dialog.
 */
#include "platform/DialogOwner.h"

#include "platform/InsetWindows.h"

#include <QApplication>
#include <QWidget>

QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* holder = InsetHolder(); holder && holder->isVisible())
        return holder;
    return nullptr;
}

void ReturnKeyboardTo(QWidget* owner)
{
    if (!owner || !owner->window()->isVisible())
        return;
    owner->window()->raise();
    owner->window()->activateWindow();
}
