/*
 * Runs the start-up intro in two phases on one full-screen top-level window. ShowForRings grabs
 * the desktop into canvas_, which paintEvent copies to the screen and Canvas() hands out for
 * drawing; MakeSolid then fills it with WindowColour. StartTextPhase scrolls strip1_ in from the
 * right on a frame timer, and its last tick hands over to strip2_. Both phases share tickBudget_
 * and tickCount_, and every tick stops the timer once StartAbort or QuitRequested is set. Mouse
 * clicks are passed on to the start window.
 */
#include "screens/info/IntroAnimation.h"

#include "platform/Fonts.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/StartScreen.h"
#include "screens/info/TextStrip.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TATAnimWin::TATAnimWin() : ProgramWindow("ATAnimWin", WindowRole::TopLevel, Qt::WindowStaysOnTopHint)
{
    // Shown behind the start window: a window manager stacks a window that
    // takes the focus on top of the one that had it, whatever raise follows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    strip1_ = new TextStrip(this, "TextScrollBox", "TextPaintBox", "Moorwise Software Ltd presents...");
    strip2_ = new TextStrip(this, "TextScrollBox2", "TextPaintBox2", "Wisterlea (Vozo Zivirezi)");
    FormCreate();
}

void TATAnimWin::FormCreate()
{
    const int W = ScreenWidth, H = ScreenHeight;
    setGeometry(0, 0, W, H);
    pen_ = QPen(WindowColour, 1, Qt::SolidLine);
    // Sizes scale from an 800 x 600 layout. At 1024 x 768 the strips are 768 * 33 / 600 = 42
    // pixels high, the first at y 512 and the second at y 588, and the text offset is 1024 * -7 /
    // 800 = -8.
    const int h = H * 33 / 600;
    const int offset = W * -7 / 800;
    strip1_->setGeometry(0, H * 400 / 600, W, h);
    strip2_->setGeometry(0, H * 460 / 600, W, h);
    for (TextStrip* strip : {strip1_, strip2_}) {
        strip->SetLook(ProgramFont(FontFace::BookmanOldStyle, h, true), offset);
        // The paint boxes start zero wide; BeginText gives each one its width and position when
        // its strip is shown.
        strip->PaintBox()->setGeometry(0, 0, 0, h);
    }
}

int TATAnimWin::TickPeriodMs() const
{
    // Wider screens tick every 13 ms instead of 19 ms, with the same 2-pixel step.
    return ScreenWidth > 800 ? 13 : 19;
}

void TATAnimWin::ShowForRings()
{
    // The window paints no background of its own: it starts as a picture of
    // the desktop behind it, which the rings then cover.
    canvas_ = QImage(std::max(1, ScreenWidth), std::max(1, ScreenHeight), QImage::Format_RGB32);
    canvas_.fill(Qt::black);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPixmap desktop = screen->grabWindow(0, 0, 0, ScreenWidth, ScreenHeight);
        if (!desktop.isNull()) {
            QPainter p(&canvas_);
            p.drawPixmap(0, 0, desktop);
        }
    }
    show();
}

void TATAnimWin::MakeSolid()
{
    canvas_.fill(WindowColour);
    SetColours(WindowColour, Qt::white);
    repaint();
}

void TATAnimWin::paintEvent(QPaintEvent*)
{
    if (canvas_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void TATAnimWin::BeginText(TextStrip* strip)
{
    const int w = strip->TextWidth();
    // The box starts just past the right edge and must travel (strip width + text width) / 2 to
    // stand centred. For a 1024-wide strip and 600-wide text at 2 pixels a step, that is (600 +
    // 1024) / 4 = 406 ticks.
    tickBudget_ = (w + strip->width()) / (2 * StepPixels());
    tickCount_ = 0;
    strip->PaintBox()->setGeometry(strip->width(), 0, w, strip->height());
    strip->show();
}

void TATAnimWin::StartTextPhase()
{
    BeginText(strip1_);
    // No timer is started while an abort or quit is pending, so the strip stays where BeginText
    // put it.
    if (!StartAbort && !QuitRequested)
        StartFrameTimer(TickPeriodMs(), [this] { FirstTextTick(); });
}

// Moves the text one step left; true when it has arrived.
bool TATAnimWin::ScrollStep(TextStrip* strip)
{
    QWidget* box = strip->PaintBox();
    box->move(box->x() - StepPixels(), box->y());
    strip->repaint();
    // Arrival is judged by counting ticks, not by position; BeginText resets the count for each
    // strip.
    return ++tickCount_ >= tickBudget_;
}

void TATAnimWin::FirstTextTick()
{
    if (StartAbort || QuitRequested) {
        StopFrameTimer();
        return;
    }
    if (!ScrollStep(strip1_))
        return;
    // The first timer is stopped before the second starts, so only one tick callback is ever live.
    // strip1_ stays shown where it arrived.
    StopFrameTimer();
    BeginText(strip2_);
    if (!StartAbort && !QuitRequested)
        StartFrameTimer(TickPeriodMs(), [this] { SecondTextTick(); });
}

void TATAnimWin::SecondTextTick()
{
    if (StartAbort || QuitRequested) {
        StopFrameTimer();
        return;
    }
    if (ScrollStep(strip2_))
        StopFrameTimer();
}

void TATAnimWin::mousePressEvent(QMouseEvent* event)
{
    // A right press raises the start window and a left release is passed to it as a click. Both do
    // nothing while ATStartWin is null.
    if (event->button() == Qt::RightButton && ATStartWin)
        ATStartWin->raise();
}

void TATAnimWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ATStartWin)
        ATStartWin->FormClick();
}

void TATAnimWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    // The window stays disabled after it is hidden, so it takes no mouse input if it is shown
    // again.
    setEnabled(false);
}
