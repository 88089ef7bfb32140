#pragma once
// The control screen: the program's home window, from which the user goes
// exploring, searches and starts slideshows.
#include "app/ProgramWindow.h"

class GoToCombo;
class QActionGroup;
class QAction;
class QCheckBox;
class QRadioButton;
class QTabWidget;

class TATHomeWin : public ProgramWindow {
    Q_OBJECT
public:
    TATHomeWin();

    // Stores the slideshow options in the settings (at shutdown).
    void SaveOptions();
    // The mini-map picture, loaded by DeferredInit.
    void LoadMiniMap();
    void FreeMiniMap();

    GoToCombo* GoTo() const { return goToCombo_; }

private:
    void LayoutRoutine();
    void ApplySavedOptions();
    bool DiagonalTilesPresent();

    QTabWidget* homeTabs_;
    GoToCombo* goToCombo_;
    QCheckBox* musicOn_;
    QRadioButton* productText_;
    QRadioButton* scrollingTitles_;
    QRadioButton* captions_;
    QAction* standardMusic_;
    QAction* musicIHaveLoaded_;
};
