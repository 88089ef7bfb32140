#pragma once
// Input as a person gives it: mouse events go in through the window, as
// the window system delivers them, so that context menus, double clicks
// and mouse grabs happen as they do on screen. Include before anything
// else that includes QTest.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

// Makes the window the active one, as a click on it would.
inline bool ActivateWindow(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Closes any pop-up menu a test opened.
inline void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Counts the hint (tooltip) events the window system sends to a widget.
class ToolTipCounter : public QObject {
public:
    explicit ToolTipCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++count;
        return false;
    }
};
