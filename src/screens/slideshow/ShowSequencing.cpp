// The slideshow's rhythm: map phase, zoom, the place's pictures, back to
// the map and on to the next place. Every timer is one-shot.
#include "data/PlaceQueries.h"
#include "data/Records.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/info/TextStrip.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowTexts.h"
#include "screens/slideshow/ShowWindow.h"
#include "screens/slideshow/ShowZoom.h"

#include <QLabel>
#include <QTextEdit>

namespace {

// The opener's wait between looks at a picture still loading.
constexpr int LoadingPollMs = 200;

} // namespace

void TATShowWin::Arm(WindowTimer* timer, int intervalMs)
{
    if (stopped_)
        return;
    timer->SetInterval(intervalMs);
    timer->SetEnabled(true);
}

bool TATShowWin::NextViewLoading() const
{
    return nextView_ != -1 && PictureCache() && PictureCache()->loadingView.load() == nextView_;
}

void TATShowWin::FirstPicTimerTimer()
{
    firstPicTimer_->SetEnabled(false);
    // A place without a view of the show's kind (inconsistent data) is
    // passed by: the show goes on to the next place.
    if (nextView_ == -1) {
        BackToMapTimerTimer();
        return;
    }
    if (NextViewLoading()) {
        Arm(firstPicTimer_, LoadingPollMs);
        return;
    }
    StartZoom();
}

void TATShowWin::StartZoom()
{
    if (!MapWin || !MapWin->isVisible() || !isVisible()) {
        ShowNextPicture();
        return;
    }
    const bool upright = ViewIsUpright(nextView_);
    const QWidget* target = upright ? static_cast<QWidget*>(portPicture_) : lanPicture_;
    const QPoint start(PlaceAt(placeOnShow_).X - MapWin->HorizontalPosition() - 1,
                       PlaceAt(placeOnShow_).Y - MapWin->VerticalPosition() - 1);
    zoomFrames_ = ComputeZoomFrames(QRect(target->x(), 0, target->width(), target->height()), start);
    MapWin->StopFlash();
    nextFrame_ = 2;
    DrawZoomFrame(MapWin->DrawingCanvas(), zoomFrames_, 1);
    MapWin->repaint();
    Arm(explodeTimer_, 1);
}

void TATShowWin::ExplodeTimerTimer()
{
    explodeTimer_->SetEnabled(false);
    if (nextFrame_ >= ZoomFrameCount) {
        ShowNextPicture();
        return;
    }
    if (stopped_)
        return;
    DrawZoomFrame(MapWin->DrawingCanvas(), zoomFrames_, nextFrame_);
    ++nextFrame_;
    MapWin->repaint();
    Arm(explodeTimer_, 1);
}

// End of the zoom: the map gives way to the place's first picture.
void TATShowWin::ShowNextPicture()
{
    if (MapWin) {
        MapWin->HideMap();
        // The zoom's trail would still be on the map when it comes back.
        MapWin->RedrawMap();
    }
    ShowView(nextView_);
    if (QuitRequested)
        return;
    AfterPicture();
}

void TATShowWin::AfterPicture()
{
    viewShown_ = nextView_;
    nextView_ = NextViewOfPlace(placeOnShow_, viewShown_);
    if (nextView_ != -1) {
        if (!stopped_)
            PrefetchView(nextView_);
        Arm(nextPicTimer_, ShowIntervalMs);
    } else {
        Arm(backToMapTimer_, ShowIntervalMs);
    }
}

void TATShowWin::NextPicTimerTimer()
{
    nextPicTimer_->SetEnabled(false);
    if (NextViewLoading()) {
        Arm(nextPicTimer_, LoadingPollMs);
        return;
    }
    ShowView(nextView_);
    if (QuitRequested)
        return;
    AfterPicture();
}

void TATShowWin::ShowView(int view)
{
    if (view < 0 || view >= Tables.ViewCount)
        return;
    if (PictureCache() && PictureCache()->loadingView.load() != -1 && PictureCache()->loadingView.load() != view)
        CancelPictureLoad(true);
    const QImage& picture = GetViewPicture(view);
    if (QuitRequested)
        return;
    const bool upright = picture.width() < picture.height();
    StretchedPicture* shown = upright ? portPicture_ : lanPicture_;
    shown->SetPicture(picture);
    shown->show();
    StretchedPicture* other = upright ? lanPicture_ : portPicture_;
    other->hide();
    // A hidden picture would keep a photograph the cache has decoded over.
    other->SetPicture(QImage());
    texts_->ShowViewTexts(view);
}

void TATShowWin::BackToMapTimerTimer()
{
    backToMapTimer_->SetEnabled(false);
    if (MapWin)
        MapWin->ShowMap();
    portPicture_->hide();
    capSpace_->hide();
    if (texts_->Mode() == ShowTextMode::ScrollingTitles)
        textScrollBox_->hide();
    placenameMemo_->hide();
    placenamePanel_->hide();
    const int next = TakeNextShowPlace(ShowPlace);
    if (next != -1)
        ShowPlace = next;
    nextView_ = NextViewOfPlace(ShowPlace, -1);
    Arm(newMapPlaceTimer_, ShowIntervalMs / 3);
}

void TATShowWin::NewMapPlaceTimerTimer()
{
    newMapPlaceTimer_->SetEnabled(false);
    if (MapWin)
        MapWin->MoveMapTo(ShowPlace);
    placeOnShow_ = ShowPlace;
    if (MapWin)
        MapWin->ShowMap();
    texts_->ShowPlaceTitle(ShowPlace);
    if (nextView_ != -1)
        PrefetchView(nextView_);
    Arm(firstPicTimer_, ShowIntervalMs * 2 / 3);
}
