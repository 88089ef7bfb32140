#pragma once
// The start window: the product logo while the jingle plays. It runs the
// machine checks, drives the two start-up timers, opens into the intro
// animation when the jingle is long, and hands over to the control screen
// when the jingle ends or the user clicks.
#include "program/StartScreen.h"

#include <QRect>

class MidiPlayer;
class WindowTimer;

class TATStartWin : public StartScreen {
    Q_OBJECT
public:
    TATStartWin();

    void FormShow();
    void FormClick() override;
    void InitTimerTimer();
    void StartAnimTimerTimer();
    void JinglePlayerNotify();
    // One tick of the opening band.
    void BandStep();

    MidiPlayer* JinglePlayer() const { return jinglePlayer_; }
    bool ClickEnabled() const { return clickEnabled_; }
    QRect BandRect() const { return band_; }
    int BandStepsLeft() const { return stepsLeft_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void PaintRing(const QRect& inner, const QRect& outer);

    MidiPlayer* jinglePlayer_;
    WindowTimer* startAnimTimer_;
    WindowTimer* initTimer_;
    bool clickEnabled_ = false;
    // The opening band: where the window was, and the band's rectangle.
    int left0_ = 0, top0_ = 0, bottomMargin_ = 0;
    QRect band_;
    int stepsLeft_ = 0;
};
