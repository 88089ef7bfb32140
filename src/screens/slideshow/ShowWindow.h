#pragma once
// The full-screen slideshow: for each place of the show's sequence the map
// with the place's dot flashing, a zoom into the first picture, the place's
// pictures one after another, and back to the map for the next place.
#include "program/ProgramWindow.h"
#include "screens/slideshow/ShowZoom.h"

class QFrame;
class QLabel;
class QTextEdit;
class QToolButton;
class ShowMusic;
class ShowTexts;
class StretchedPicture;
class TextStrip;
class WindowTimer;

class TATShowWin : public ProgramWindow {
    Q_OBJECT
public:
    TATShowWin();
    ~TATShowWin() override;
    // Set-up from DeferredInit: the standard music must exist; layout.
    void ShowSetUp();

    void FirstPicTimerTimer();
    void NextPicTimerTimer();
    void BackToMapTimerTimer();
    void NewMapPlaceTimerTimer();
    void ExplodeTimerTimer();

    void StopButtonClick();
    void GoBackButtonClick();
    void SpeedButton1Click();
    void MusicButtonClick();

    int PlaceOnShow() const { return placeOnShow_; }
    int NextView() const { return nextView_; }
    int ViewShown() const { return viewShown_; }
    bool Stopped() const { return stopped_; }
    const ZoomFrames& Zoom() const { return zoomFrames_; }
    int NextFrame() const { return nextFrame_; }
    ShowTexts& Texts() const { return *texts_; }
    ShowMusic& Music() const { return *music_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void FormShow();
    void FormHide();
    // End of a map phase and of a picture: the next picture or the map.
    void StartZoom();
    void ShowNextPicture();
    void ShowView(int view);
    void AfterPicture();
    bool NextViewLoading() const;
    void Arm(WindowTimer* timer, int intervalMs);
    void StopShowTimers();

    StretchedPicture* lanPicture_;
    StretchedPicture* portPicture_;
    QLabel* placenamePanel_;
    QLabel* placenameMemo_;
    QTextEdit* capSpace_;
    TextStrip* textScrollBox_;
    QToolButton* stopButton_;
    QToolButton* goBackButton_;
    QToolButton* musicButton_;
    QFrame* titlePanel_;
    QWidget* sideTitle_;
    QWidget* logoImage_;
    QToolButton* speedButton1_;
    WindowTimer* firstPicTimer_;
    WindowTimer* nextPicTimer_;
    WindowTimer* backToMapTimer_;
    WindowTimer* newMapPlaceTimer_;
    WindowTimer* explodeTimer_;
    ShowTexts* texts_;
    ShowMusic* music_;

    int placeOnShow_ = -1;
    int nextView_ = -1;
    int viewShown_ = -1;
    bool stopped_ = true;
    int nextFrame_ = 0;
    ZoomFrames zoomFrames_{};
};
