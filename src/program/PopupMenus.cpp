/*
 * Adds actions to right-click menus and sets each one's object name, so that code can find it by
 * that name. AddScreenMenuHead builds one fixed opening block from the two helpers and returns the
 * three items a caller keeps.
 */
#include "program/PopupMenus.h"

#include <QAction>
#include <QMenu>

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QAction* AddMenuSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

ScreenMenuHead AddScreenMenuHead(QMenu* menu, const char* minimiseName, const char* separatorName,
                                 const char* helpName)
{
    ScreenMenuHead head{};
    head.minimise = AddMenuItem(menu, minimiseName, "Mi&nimise");
    head.minimise->setVisible(false);
    // The separator is not returned, so code that shows it again must find it by its name.
    AddMenuSeparator(menu, separatorName)->setVisible(false);
    head.about = AddMenuItem(menu, "About", "&About...");
    head.help = AddMenuItem(menu, helpName, "&Help...");
    head.help->setShortcut(Qt::Key_F1);
    AddMenuSeparator(menu, "N1");
    return head;
}
