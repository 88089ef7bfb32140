#pragma once
// The explore screen: one place at a time with its view tabs, photographs
// and captions.
#include "app/ProgramWindow.h"

class TATExplore : public ProgramWindow {
    Q_OBJECT
public:
    TATExplore();
    // Set-up from DeferredInit.
    void ExploreSetUp();
    // Frees the screen's resources at shutdown.
    void ReleaseExplore();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
