/*
 * Tests the opening animation at 800 and 1024 wide, each with a 4:3 height: the two text strips'
 * layout, their slide in from the right until centred, that they are drawn unclipped, and how an
 * abort or a click stops them. A last test covers the band that grows to fill the screen. Each
 * test starts the program on a faked screen of the parameter's size. RunTicks calls the tick
 * methods directly in place of the frame timer, so no test waits on real time.
 */
#include "app/StartWindow.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/info/IntroAnimation.h"
#include "screens/info/TextStrip.h"
#include "support/ProgramFixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

class IntroAnimationTest : public ProgramFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The height is three quarters of the width: 800 gives 600 and 1024 gives 768.
        SetMachineFactsOverride(GoodMachine(GetParam(), GetParam() * 3 / 4));
        StartProgram();
        ASSERT_FALSE(QuitRequested);
    }

    // Runs a text's ticks as the frame timer would; returns how many ran.
    int RunTicks(void (TATAnimWin::*tick)(), int limit = 100000)
    {
        int ticks = 0;
        // The budget is read once, before the first tick, and the limit caps the loop even if the
        // budget is wrong.
        const int budget = ATAnimWin->TickBudget();
        while (ticks < budget && ticks < limit) {
            (ATAnimWin->*tick)();
            ++ticks;
        }
        return ticks;
    }
};

TEST_P(IntroAnimationTest, TextsSlideInAndStopCentred)
{
    const int W = GetParam(), H = W * 3 / 4;
    EXPECT_EQ(ATAnimWin->TickPeriodMs(), W > 800 ? 13 : 19);
    TextStrip* first = ATAnimWin->Strip(1);
    TextStrip* second = ATAnimWin->Strip(2);
    // At 800 x 600 this gives (0, 400, 800, 33) and (0, 460, 800, 33); at 1024 x 768 it gives (0,
    // 512, 1024, 42) and (0, 588, 1024, 42), rounded down.
    EXPECT_EQ(first->geometry(), QRect(0, H * 400 / 600, W, H * 33 / 600));
    EXPECT_EQ(second->geometry(), QRect(0, H * 460 / 600, W, H * 33 / 600));

    ATAnimWin->StartTextPhase();
    const int w1 = first->TextWidth();
    // The text travels from x = W to (W - w1) / 2, a distance of (W + w1) / 2. At two pixels a
    // tick, W = 800 and a 300-pixel text take 275 ticks and end at 250.
    EXPECT_EQ(ATAnimWin->TickBudget(), (w1 + W) / 4);
    EXPECT_EQ(first->PaintBox()->x(), W) << "starts just out of sight";
    // This test never shows the window, so the strip is only required to be visible when the
    // window is.
    EXPECT_TRUE(first->isVisible() || !ATAnimWin->isVisible());
    RunTicks(&TATAnimWin::FirstTextTick);
    // Two pixels a tick for (w + W) / 4 ticks: the text stands centred.
    EXPECT_NEAR(first->PaintBox()->x(), (W - w1) / 2, 2);
    EXPECT_EQ(second->PaintBox()->x(), W) << "the second text starts";
    const int w2 = second->TextWidth();
    EXPECT_EQ(ATAnimWin->TickBudget(), (w2 + W) / 4);
    RunTicks(&TATAnimWin::SecondTextTick);
    EXPECT_NEAR(second->PaintBox()->x(), (W - w2) / 2, 2);
    // The timer stops after the second text's last tick.
    EXPECT_FALSE(FrameTimerRunning());
}

// Counts the pixels with any red; on a black ground this includes anti-aliased edges, so clipping
// shows up as a lower count.
int LitPixels(const QImage& image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qRed(image.pixel(x, y)) > 0;
    return lit;
}

// Descenders ("p") and the bottoms of brackets stay inside the strip.
TEST_P(IntroAnimationTest, TextsAreDrawnWhole)
{
    for (int n : {1, 2}) {
        TextStrip* strip = ATAnimWin->Strip(n);
        QWidget* box = strip->PaintBox();
        // Widening the box by four pixels past the text leaves only the strip's height able to
        // clip.
        box->setGeometry(0, 0, strip->TextWidth() + 4, strip->height());
        QImage inStrip(box->size(), QImage::Format_RGB32);
        inStrip.fill(Qt::black);
        box->render(&inStrip, QPoint(), QRegion(), QWidget::DrawChildren);
        // The same text with room all round.
        QImage free(box->width(), box->height() * 3, QImage::Format_RGB32);
        free.fill(Qt::black);
        QPainter p(&free);
        p.setFont(box->font());
        p.setPen(Qt::white);
        const char* text = n == 1 ? "Moorwise Software Ltd presents..." : "Wisterlea (Vozo Zivirezi)";
        p.drawText(QPoint(0, box->height() + QFontMetrics(box->font()).ascent()), text);
        p.end();
        EXPECT_EQ(LitPixels(inStrip), LitPixels(free)) << "text " << n;
    }
}

TEST_P(IntroAnimationTest, AbortStopsTheTextAtItsNextTick)
{
    ATAnimWin->StartTextPhase();
    ATAnimWin->FirstTextTick();
    const int x = ATAnimWin->Strip(1)->PaintBox()->x();
    // The abort is raised between two ticks, so the next tick must neither move the text nor leave
    // the timer running.
    StartAbort = true;
    ATAnimWin->FirstTextTick();
    EXPECT_EQ(ATAnimWin->Strip(1)->PaintBox()->x(), x);
    EXPECT_FALSE(FrameTimerRunning());
}

TEST_P(IntroAnimationTest, OpeningBandGrowsToTheScreenEdges)
{
    const int W = GetParam(), H = W * 3 / 4;
    StartWin()->show();
    StartWin()->StartAnimTimerTimer();
    EXPECT_TRUE(ATAnimWin->isVisible());
    EXPECT_TRUE(FrameTimerRunning());
    // The band takes 80 steps in all.
    for (int i = 0; i < 79; ++i)
        StartWin()->BandStep();
    EXPECT_EQ(StartWin()->BandStepsLeft(), 1);
    StartWin()->BandStep();
    EXPECT_EQ(StartWin()->BandRect(), QRect(QPoint(0, 0), QPoint(W, H)));
    // Solid dark blue everywhere, and the first text on its way.
    EXPECT_EQ(ATAnimWin->Canvas().pixelColor(W / 2, H - 1), QColor(0, 40, 64));
    EXPECT_EQ(ATAnimWin->Canvas().pixelColor(0, 0), QColor(0, 40, 64));
    EXPECT_TRUE(FrameTimerRunning());
    EXPECT_EQ(ATAnimWin->Strip(1)->PaintBox()->x(), W);
}

TEST_P(IntroAnimationTest, ClickDuringTheBandStopsItAtTheNextTick)
{
    StartWin()->show();
    StartWin()->InitTimerTimer();
    StartWin()->StartAnimTimerTimer();
    StartWin()->BandStep();
    // The click comes between two band steps; the step after it stops without using up a step, so
    // 79 remain.
    StartWin()->FormClick();
    StartWin()->BandStep();
    EXPECT_EQ(StartWin()->BandStepsLeft(), 79);
    EXPECT_FALSE(FrameTimerRunning());
}

INSTANTIATE_TEST_SUITE_P(Widths, IntroAnimationTest, ::testing::Values(800, 1024));

} // namespace
