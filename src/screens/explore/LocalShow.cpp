// The explore screen's local slideshow and the actions that wait for a
// delay or for the picture decoder.
#include "pictures/PictureCache.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

// Turns the show button's icon to the other glyph and flips startGlyphShown_ to match; callers
// test the flag first, so the icon changes only when it disagrees with the show's state.
void TATExplore::SwapGlyph()
{
    sShowButton_->setIcon(startGlyphShown_ ? glyphDummyS_->icon() : glyphDummyN_->icon());
    startGlyphShown_ = !startGlyphShown_;
}

void TATExplore::SShowButtonClick()
{
    RemoveFocus();
    // Stopping keeps the tab to resume from: a show stopped during its first round resumes at the
    // current tab, and one that has come round to resumeTab_ again (showCycles_ above 1) restarts
    // at tab 1.
    if (LocalShowRunning()) {
        showTimer_->SetEnabled(false);
        resumeTab_ = showCycles_ == 1 ? currentTab_ : 1;
        if (!startGlyphShown_)
            SwapGlyph();
        return;
    }
    // A place with fewer tabs than the resume tab starts the show over from tab 1.
    if (resumeTab_ > TabViewCount())
        resumeTab_ = 1;
    ShowViewTab(resumeTab_);
    showCycles_ = 1;
    showTimer_->SetInterval(ShowIntervalMs);
    showTimer_->SetEnabled(true);
    if (startGlyphShown_)
        SwapGlyph();
}

void TATExplore::StartLocalShow(int interval)
{
    // With currentTab_ at 0 the first tick shows tab 1, and showCycles_ becomes 1 on that arrival;
    // nothing is shown until the interval first passes.
    resumeTab_ = 1;
    showCycles_ = 0;
    currentTab_ = 0;
    showTimer_->SetInterval(interval);
    showTimer_->SetEnabled(true);
    if (startGlyphShown_)
        SwapGlyph();
}

void TATExplore::PrefetchAfter(int view, int delay)
{
    // A later call before the timer fires replaces the view to prefetch.
    prefetchView_ = view;
    toCacheTimer_->SetInterval(delay);
    toCacheTimer_->SetEnabled(true);
}

// A step is skipped while a picture is still loading.
void TATExplore::ShowTimerTimer()
{
    if (!PictureLoading()) {
        // Wraps after the last tab: with 5 tabs and currentTab_ 5, t is 1; the cycle count stops
        // at 1000 so it cannot grow without bound.
        const int t = currentTab_ < TabViewCount() ? currentTab_ + 1 : 1;
        ShowViewTab(t);
        if (t == resumeTab_ && showCycles_ < 1000)
            ++showCycles_;
    }
    // Re-armed with the standard interval on every tick, whether or not a step was shown.
    showTimer_->SetEnabled(false);
    showTimer_->SetInterval(ShowIntervalMs);
    showTimer_->SetEnabled(true);
}

void TATExplore::ToViewTimerTimer()
{
    // Polls every 500 ms until the picture decoder is idle, then runs its action once and disarms;
    // the two timers below follow the same rule.
    if (PictureLoading()) {
        toViewTimer_->SetInterval(500);
        toViewTimer_->SetEnabled(true);
        return;
    }
    toViewTimer_->SetEnabled(false);
    NextPButtonClick();
}

void TATExplore::ToShowTimerTimer()
{
    if (PictureLoading()) {
        toShowTimer_->SetInterval(500);
        toShowTimer_->SetEnabled(true);
        return;
    }
    toShowTimer_->SetEnabled(false);
    SShowButtonClick();
}

void TATExplore::ToCacheTimerTimer()
{
    if (PictureLoading()) {
        toCacheTimer_->SetInterval(500);
        toCacheTimer_->SetEnabled(true);
        return;
    }
    toCacheTimer_->SetEnabled(false);
    PrefetchView(prefetchView_);
}

void TATExplore::FocusTimerTimer()
{
    // A one-shot: it clears the focus and disarms itself.
    RemoveFocus();
    focusTimer_->SetEnabled(false);
}

void TATExplore::EMinimiseClick()
{
    StopArrivalTimers();
    // Stops a running show through its button, so the stop takes the same path as a user's click
    // (glyph and resume tab), then minimises every visible top-level window.
    if (LocalShowRunning() && sShowButton_->isEnabled())
        sShowButton_->click();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->showMinimized();
}
