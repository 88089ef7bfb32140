#pragma once
// The right-click menus of the program's windows: items named as the forms
// name them, so that tests and other screens find them.
#include <QString>

class QAction;
class QMenu;
class QWidget;

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption);
QAction* AddMenuSeparator(QMenu* menu, const char* name);

// How the explore and map menus open: a hidden "Mi&nimise" item and its
// hidden separator, "&About...", "&Help..." on F1, and the separator N1.
struct ScreenMenuHead {
    QAction* minimise;
    QAction* about;
    QAction* help;
};
// The names carry the form's prefix, e.g. "EMinimise", "ESeparate1", "EHelp".
ScreenMenuHead AddScreenMenuHead(QMenu* menu, const char* minimiseName, const char* separatorName,
                                 const char* helpName);
