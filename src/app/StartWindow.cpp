/*
 * The start window sizes and centres itself after the machine check, and on its first program-made
 * show it checks that the jingle file can be read, plays it and starts two timers. After 100 ms
 * the init timer runs the deferred set-up and then lets the jingle's end, or a click, hand over to
 * the home window. After 8000 ms the animation timer grows a band of rings from the window out to
 * the screen's edges on the intro window, then starts that window's text phase. The shared flags
 * StartAbort and QuitRequested are read at each step to cut the sequence short.
 */
#include "app/StartWindow.h"

#include "app/DeferredInit.h"
#include "app/EnvironmentCheck.h"
#include "app/Logo.h"
#include "platform/DataFiles.h"
#include "platform/Hints.h"
#include "platform/MessageBoxes.h"
#include "platform/MidiPlayer.h"
#include "platform/WindowTimer.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/SharedMessages.h"
#include "program/Shutdown.h"
#include "program/StateBits.h"
#include "screens/control/HomeWindow.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/IntroAnimation.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/Music.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr const char* JingleFile = "000\\J0.dat";
// 80 steps at 18 ms each: the band takes about 1.44 s.
constexpr int BandSteps = 80;
constexpr int BandPeriodMs = 18;
} // namespace

TATStartWin::TATStartWin() : StartScreen("ATStartWin", WindowRole::TopLevel, Qt::WindowStaysOnTopHint)
{
    SetColours(QColor(208, 208, 208), Qt::black);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Logo(this));
    jinglePlayer_ = new MidiPlayer(this, "JinglePlayer");
    // The band starts only if the jingle is still playing and no click has set StartAbort by then.
    startAnimTimer_ = new WindowTimer(this, "StartAnimTimer", 8000, [this] { StartAnimTimerTimer(); });
    initTimer_ = new WindowTimer(this, "InitTimer", 100, [this] { InitTimerTimer(); });
    auto* debug = new QFrame(this);
    debug->setObjectName("StartDebug");
    debug->hide();
    debug->setEnabled(false);
    FormCreate();
}

void TATStartWin::FormCreate()
{
    EnvironmentCheck();
    if (QuitRequested)
        return;
    // On an 800 by 600 screen this gives a 362 by 201 window at (219, 140): centred across, with
    // its middle at two fifths of the height.
    const int width = ScreenWidth * 362 / 800;
    const int height = ScreenHeight * 201 / 600;
    setGeometry((ScreenWidth - width) / 2, ScreenHeight * 2 / 5 - height / 2, width, height);
}

void TATStartWin::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Spontaneous shows, such as a restore by the window system, do not start the jingle again.
    if (!event->spontaneous())
        FormShow();
}

void TATStartWin::FormShow()
{
    if (QuitRequested)
        return;
    // The file is opened only to test that it can be read; if it cannot, the program shuts down.
    std::FILE* jingle = OpenDataFile(JingleFile, "rb");
    if (!jingle) {
        ErrorBox(CannotReadDataMessage);
        Shutdown();
        return;
    }
    std::fclose(jingle);
    // A jingle that cannot be played is reported; start-up goes on without it.
    PlayMidi(*jinglePlayer_, JingleFile);
    // QuitRequested is read again after the play, before the timers start.
    if (QuitRequested)
        return;
    startAnimTimer_->SetEnabled(true);
    initTimer_->SetEnabled(true);
    SetHintsEnabled(false);
    // The map's tiles are read while the set-up waits for its timer.
    if (MapWin)
        MapWin->PreloadTiles();
}

void TATStartWin::InitTimerTimer()
{
    // The timer fires once.
    initTimer_->SetEnabled(false);
    if (QuitRequested)
        return;
    DeferredInit();
    if (QuitRequested)
        return;
    // Notification is wired only after the deferred set-up, so the hand-over to the home window
    // cannot come before the set-up is done.
    jinglePlayer_->Notify = true;
    jinglePlayer_->OnNotify = [this] { JinglePlayerNotify(); };
    // Clicks before this point are ignored by FormClick.
    clickEnabled_ = true;
    // A jingle that has already ended (or never played) hands over now.
    if (!jinglePlayer_->IsPlaying())
        JinglePlayerNotify();
}

void TATStartWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
}

void TATStartWin::FormClick()
{
    if (!clickEnabled_)
        return;
    // A click stops the band through StartAbort and stops the player; it does not show the home
    // window itself.
    StartAbort = true;
    jinglePlayer_->Stop();
}

void TATStartWin::JinglePlayerNotify()
{
    // Set here too, so a band still running stops at its next tick.
    StartAbort = true;
    jinglePlayer_->Close();
    if (!QuitRequested) {
        ATHomeWin->show();
        if (!ReadStateBit(NoHelpAtStartBit))
            ATHelpWin->ShowAtStartUp();
    }
    // Both start windows are hidden before being released.
    hide();
    ATAnimWin->hide();
    // Neither comes back while the program runs.
    ReleaseWhileHidden();
    ATAnimWin->ReleaseWhileHidden();
}

void TATStartWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    startAnimTimer_->SetEnabled(false);
    initTimer_->SetEnabled(false);
    // Hints come back on only when the program goes on; Shutdown has already turned them off.
    setEnabled(false);
    if (!QuitRequested)
        SetHintsEnabled(true);
}

void TATStartWin::StartAnimTimerTimer()
{
    startAnimTimer_->SetEnabled(false);
    // Disabled first, so the band starts at most once.
    if (QuitRequested || StartAbort)
        return;
    ATAnimWin->ShowForRings();
    raise();
    repaint();
    // The window's start position and the gap below it scale down to zero over the steps.
    left0_ = x();
    top0_ = y();
    bottomMargin_ = ScreenHeight - top0_ - height();
    band_ = QRect(x(), y(), width(), height());
    stepsLeft_ = BandSteps;
    if (!StartAbort && !QuitRequested)
        StartFrameTimer(BandPeriodMs, [this] { BandStep(); });
}

void TATStartWin::BandStep()
{
    if (StartAbort || QuitRequested) {
        StopFrameTimer();
        return;
    }
    // e runs from 79 down to 0; with left0_ 219, left goes 216, 213, and so on down to 0, and with
    // a gap of 259 below the window the bottom reaches ScreenHeight at e 0.
    const int e = --stepsLeft_;
    const int left = e * left0_ / BandSteps;
    const int top = e * top0_ / BandSteps;
    const int bottom = ScreenHeight - e * bottomMargin_ / BandSteps;
    // The right edge mirrors the left, which holds because the window is centred across.
    const QRect grown(QPoint(left, top), QPoint(ScreenWidth - left, bottom));
    // Only the ring between the previous band and the new one is painted.
    PaintRing(band_, grown);
    band_ = grown;
    if (e > 0)
        return;
    StopFrameTimer();
    // After the last step the intro window is made solid and the text phase follows.
    ATAnimWin->MakeSolid();
    repaint();
    if (!StartAbort && !QuitRequested)
        ATAnimWin->StartTextPhase();
}

// Four thick lines through the middles of the gaps between the old and the
// new rectangle: bottom, left, top and right, round from the bottom right.
void TATStartWin::PaintRing(const QRect& inner, const QRect& outer)
{
    QPainter p(&ATAnimWin->Canvas());
    QPen pen = ATAnimWin->Pen();
    pen.setCapStyle(Qt::SquareCap);
    auto line = [&](int width, QPoint from, QPoint to) {
        // A side that did not move in this step draws nothing.
        if (width <= 0)
            return;
        pen.setWidth(width);
        p.setPen(pen);
        p.drawLine(from, to);
    };
    // Each gap is how far that side moved outward in this step.
    const int bottomGap = outer.bottom() - inner.bottom(), leftGap = inner.left() - outer.left();
    const int topGap = inner.top() - outer.top(), rightGap = outer.right() - inner.right();
    const int yBottom = inner.bottom() + bottomGap / 2, xLeft = outer.left() + leftGap / 2;
    const int yTop = outer.top() + topGap / 2, xRight = inner.right() + rightGap / 2;
    line(bottomGap + 1, QPoint(xRight, yBottom), QPoint(xLeft, yBottom));
    line(leftGap, QPoint(xLeft, yBottom), QPoint(xLeft, yTop));
    line(topGap, QPoint(xLeft, yTop), QPoint(xRight, yTop));
    line(rightGap, QPoint(xRight, yTop), QPoint(xRight, yBottom));
    p.end();
    // The painter is ended before the intro window is asked to repaint.
    ATAnimWin->update();
}
