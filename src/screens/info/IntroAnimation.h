#pragma once
// The intro animation: covers the desktop around the start window with the
// program's dark blue, ring by ring (drawn by the start window on this
// window's canvas), then slides two lines of text in from the right until
// each stands centred below the start window.
#include "program/ProgramWindow.h"

#include <QImage>
#include <QPen>

class TextStrip;

class TATAnimWin : public ProgramWindow {
    Q_OBJECT
public:
    TATAnimWin();

    // Shows the window over the desktop, which stays visible until painted over.
    void ShowForRings();
    QImage& Canvas() { return canvas_; }
    QPen Pen() const { return pen_; }
    // Turns the whole window dark blue.
    void MakeSolid();

    void StartTextPhase();
    void FirstTextTick();
    void SecondTextTick();

    int StepPixels() const { return 2; }
    int TickPeriodMs() const;
    int TickBudget() const { return tickBudget_; }
    int TickCount() const { return tickCount_; }
    TextStrip* Strip(int n) const { return n == 1 ? strip1_ : strip2_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void BeginText(TextStrip* strip);
    bool ScrollStep(TextStrip* strip);

    QImage canvas_;
    QPen pen_;
    TextStrip* strip1_;
    TextStrip* strip2_;
    int tickBudget_ = 0;
    int tickCount_ = 0;
};
