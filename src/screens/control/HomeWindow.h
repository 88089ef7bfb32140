#pragma once
// The control screen: the program's home window, from which the user goes
// exploring, searches and starts slideshows.
#include "app/ProgramWindow.h"

#include <QImage>

class GoToCombo;
class StretchedImage;
class QActionGroup;
class QAction;
class QCheckBox;
class QRadioButton;
class QTabWidget;

// The mini map's background, 384 x 600: the map point (8X, 8Y + 40) at (X, Y).
extern QImage MiniMapBitmap;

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
    StretchedImage* miniMap_;
    GoToCombo* goToCombo_;
    QCheckBox* musicOn_;
    QRadioButton* productText_;
    QRadioButton* scrollingTitles_;
    QRadioButton* captions_;
    QAction* standardMusic_;
    QAction* musicIHaveLoaded_;
};
