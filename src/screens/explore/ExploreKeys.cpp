// The explore screen's keyboard. The map window, the map key and the help
// window pass their keys here too.
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/ViewTabStrip.h"
#include "screens/map/MapWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

// Keys act on a button only when it is enabled, the same as a mouse click would.
void TATExplore::ClickIfEnabled(QPushButton* button)
{
    if (button->isEnabled())
        button->click();
}

void TATExplore::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The press of Alt itself does not carry the Alt modifier yet.
    if ((modifiers & Qt::AltModifier) || key == Qt::Key_Alt || key == Qt::Key_AltGr) {
        // This Alt branch always returns, so no Alt combination, not even Alt with a digit or an
        // arrow, reaches the keys below.
        switch (key) {
        case Qt::Key_A:
            about_->trigger();
            break;
        case Qt::Key_H:
            eHelp_->trigger();
            break;
        case Qt::Key_P:
            // While the map window is showing, Alt+P prints the map instead of the photograph.
            if (MapWin && MapWin->isVisible())
                MapWin->PrintMapItem()->trigger();
            else
                ePrint_->trigger();
            break;
        case Qt::Key_U:
            ePrinterSetup_->trigger();
            break;
        default:
            break;
        }
        return;
    }
    // Only the tabs in the strip's window are enabled.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Qt's digit key codes are consecutive, so key - Key_0 gives 1 to 9.
        ClickIfEnabled(tabs_->Tab(key - Qt::Key_0));
        return;
    }
    switch (key) {
    case Qt::Key_0:
        if (mapButton_->isEnabled())
            ShowMapInstead();
        break;
    case Qt::Key_Left:
        // While the coast buttons are showing, Left and Right move along the coast instead of west
        // and east.
        if (aClockButton_->isVisible())
            AClockButtonClick();
        else
            ClickIfEnabled(westButton_);
        break;
    case Qt::Key_Right:
        if (clockButton_->isVisible())
            ClockButtonClick();
        else
            ClickIfEnabled(eastButton_);
        break;
    case Qt::Key_Up:
        // Up and Down do nothing while the coast buttons are showing.
        if (!aClockButton_->isVisible())
            ClickIfEnabled(northButton_);
        break;
    case Qt::Key_Down:
        if (!aClockButton_->isVisible())
            ClickIfEnabled(southButton_);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        ClickIfEnabled(backButton_);
        break;
    case Qt::Key_PageUp:
        if (tabs_->EyeUpButton()->isEnabled())
            tabs_->ScrollTabsUp();
        break;
    case Qt::Key_PageDown:
        if (tabs_->EyeDownButton()->isEnabled())
            tabs_->ScrollTabsDown();
        break;
    case Qt::Key_Home:
        IconImageClick();
        break;
    case Qt::Key_F5:
        ClickIfEnabled(sShowButton_);
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
        // Shift or Ctrl begins a map peek, except in the two saved modes.
        if (ExploreMode != ModeSavedWithShow && ExploreMode != ModeSavedView)
            BeginMapPeek();
        break;
    case Qt::Key_Escape:
    // Escape and F1 are listed so that they do not fall through to the default below.
    case Qt::Key_F1:
        break;
    default:
        // Any other key, such as the space bar, moves on to the next picture.
        ClickIfEnabled(nextPButton_);
        break;
    }
}

void TATExplore::FormKeyUp(int key)
{
    // Releasing Shift or Ctrl ends a map peek, but only in the saved modes.
    if ((key == Qt::Key_Shift || key == Qt::Key_Control) &&
        (ExploreMode == ModeSavedWithShow || ExploreMode == ModeSavedView))
        EndMapPeek();
}

void TATExplore::keyPressEvent(QKeyEvent* event)
{
    // FormKeyDown does nothing for Escape, so the slideshow check below is the only thing Escape
    // does.
    FormKeyDown(event->key(), event->modifiers());
    // While the local slideshow runs, its button is the cancel button.
    if (event->key() == Qt::Key_Escape && LocalShowRunning())
        ClickIfEnabled(sShowButton_);
}

void TATExplore::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are skipped, so holding Shift or Ctrl sends only one key-up, when the
    // key is really let go.
    if (!event->isAutoRepeat())
        FormKeyUp(event->key());
}

bool TATExplore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mapButton_) {
        // The map button's presses and releases are passed on to the mouse handlers, and false is
        // returned so the button still handles them itself.
        if (event->type() == QEvent::MouseButtonPress)
            MapButtonMouseDown(static_cast<QMouseEvent*>(event)->button());
        else if (event->type() == QEvent::MouseButtonRelease)
            MapButtonMouseUp(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    // Keys for a control of this window come to the window first.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched != this &&
        watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        // The event is resent to the window and its handlers above, and true is returned so the
        // child does not handle it a second time.
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}
