/*
 * Test helpers that start the program on a region marked for slideshows and then drive the show
 * window by firing its named timers by hand instead of waiting for them. StartShowProgram resets
 * the show settings, starts the program and switches the home tabs. OpenShow sets ShowPlace, then
 * swaps the home window for the show window. RunZoom, RunPlace and PlacesVisited build on one
 * another, each using the one before it. Every loop over a timer is capped, so a show that never
 * moves on fails the test rather than hanging it.
 */
#include "screens/slideshow/ShowFixture.h"

#include "data/Records.h"
#include "data/TourTopics.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowTexts.h"
#include "screens/slideshow/ShowWindow.h"
#include "support/Clicks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

RegionDescription ShowFixture::ShowRegion()
{
    // The ": " separator is what joins a place's name to a view title in the headers the tests
    // expect, such as "Place11: View 0".
    RegionDescription region = Region();
    region.separator = ": ";
    for (int p : {23, 17, 11, 2, 0})
        region.places[static_cast<size_t>(p)].views[0].maskA |= CoastViewBit | TourTopics[CoastTopic].maskA;
    // showFlags is assigned rather than or-ed, so any flags places 5 and 9 had before are
    // replaced.
    region.places[5].showFlags = ShowPlaceBit;
    region.places[5].views[0].maskB |= ShowViewBit;
    region.places[5].views[1].maskB |= ShowViewBit;
    region.places[9].showFlags = ShowPlaceBit;
    region.places[9].views[1].maskB |= ShowViewBit;
    return region;
}

void ShowFixture::StartShowProgram(const RegionDescription& region, int width, int height)
{
    // These settings are set before StartWith, so every test starts from no chosen show and a 6000
    // ms interval, whatever an earlier test left.
    SelectedShow = -1;
    ShowIntervalMs = 6000;
    ForgetTitleSpeed();
    StartWith(region, width, height);
    ATHomeWin->findChild<QTabWidget*>("HomeTabs")->setCurrentIndex(4);
}

SlideshowSheet* ShowFixture::Sheet() const
{
    return ATHomeWin->ShowSheet();
}

WindowTimer* ShowFixture::Timer(const char* name) const
{
    // findChild returns nullptr when no WindowTimer has that object name, so a misspelt name fails
    // at the call that uses it.
    return ATShowWin->findChild<WindowTimer*>(name);
}

void ShowFixture::OpenShow(int place)
{
    // ShowPlace is set before show() so the show window already has its place when it appears.
    ShowPlace = place;
    ATShowWin->show();
    ATHomeWin->hide();
}

void ShowFixture::RunZoom()
{
    WaitForDecoder();
    Timer("FirstPicTimer")->Fire();
    // A zoom that never ends fails the test instead of hanging it.
    for (int step = 0; Timer("ExplodeTimer")->Enabled(); ++step) {
        if (step == 1000) {
            ADD_FAILURE() << "the zoom runs on after 1000 steps";
            return;
        }
        Timer("ExplodeTimer")->Fire();
    }
}

void ShowFixture::RunPlace()
{
    RunZoom();
    // Each picture waits for the decoder before its timer fires. BackToMapTimer and
    // NewMapPlaceTimer then fire unconditionally, in that order.
    for (int picture = 0; Timer("NextPicTimer")->Enabled(); ++picture) {
        if (picture == 100) {
            ADD_FAILURE() << "the place's pictures run on after 100";
            return;
        }
        WaitForDecoder();
        Timer("NextPicTimer")->Fire();
    }
    Timer("BackToMapTimer")->Fire();
    Timer("NewMapPlaceTimer")->Fire();
}

std::vector<int> ShowFixture::PlacesVisited(int count)
{
    std::vector<int> places;
    for (int i = 0; i < count; ++i) {
        // The place is read before RunPlace, so the first entry is the current place. A count of 0
        // gives an empty vector.
        places.push_back(ATShowWin->PlaceOnShow());
        RunPlace();
    }
    return places;
}

void ShowFixture::KeyTo(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // sendEvent delivers at once rather than queueing, so the key's effect is visible as soon as
    // KeyTo returns.
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

void ShowFixture::ClickShowButton(const char* name)
{
    auto* button = ATShowWin->findChild<QToolButton*>(name);
    // ASSERT_NE returns from this function on failure, so ClickAt is never given a null button.
    ASSERT_NE(button, nullptr) << name;
    ClickAt(button, button->rect().center());
}
