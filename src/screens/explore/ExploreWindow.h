#pragma once
// The explore screen: one place at a time, its photographs as numbered
// tabs down the right-hand side, a caption under or beside the picture,
// and the buttons and keys that step from place to place.
#include "program/ProgramWindow.h"
#include "screens/explore/ExploreLayout.h"
#include "screens/explore/PlaceHistory.h"

#include <vector>

class CaptionBox;
class PrintJob;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class StretchedPicture;
class ViewTabStrip;
class WindowTimer;

class TATExplore : public ProgramWindow {
    Q_OBJECT
public:
    TATExplore();
    // Set-up from DeferredInit: layout, tabs, history and the picture cache.
    void ExploreSetUp();
    // Frees the screen's resources at shutdown.
    void ReleaseExplore();

    // Arrival at ExplorePlace (already set) and leaving it.
    void ArriveAtPlace(int place);
    void LeavePlace(bool pushHistory);
    void ShowViewTab(int tab);
    void ShowCaption(int view, bool landscape);
    void ShowMapInstead();
    void TabBtnClick(int tab);
    // The next-view command: map, view 1, 2, ..., last view, map.
    void NextPButtonClick();
    void StopArrivalTimers();

    // Stepping.
    void NorthButtonClick();
    void SouthButtonClick();
    void EastButtonClick();
    void WestButtonClick();
    void ClockButtonClick();
    void AClockButtonClick();
    void BackButtonClick();
    void WithinSetClick();
    void LanCapSelectionChange();
    void PortCapSelectionChange();
    void IconImageClick();
    void CloseBtnClick();
    void MapButtonMouseDown(Qt::MouseButton button);
    void MapButtonMouseUp(Qt::MouseButton button);
    void PushHistory(int place);
    int PopHistory();
    void ClearHistory();
    void SaveViewState();
    void BeginMapPeek();
    void EndMapPeek();
    // Ends a map peek whose Ctrl or Shift is no longer held.
    void EndMapPeekIfReleased();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyUp(int key);

    // The local slideshow and the delayed actions.
    void SShowButtonClick();
    void StartLocalShow(int interval);
    void PrefetchAfter(int view, int delay);
    void ShowTimerTimer();
    void ToViewTimerTimer();
    void ToShowTimerTimer();
    void ToCacheTimerTimer();
    void FocusTimerTimer();
    void EMinimiseClick();

    // Printing and copying the view on screen.
    void EPrintClick();
    void EPrinterSetupClick();
    void ECopyImageClick();
    void ECopyCaptionClick();

    const ExploreLayout& Layout() const { return layout_; }
    int CurrentTab() const { return currentTab_; }
    int CurrentView() const { return currentView_; }
    int TabViewCount() const;
    int FirstVisibleTab() const;
    const std::vector<int>& FoundViews() const { return foundViews_; }
    int HistoryCount() const { return history_.Count(); }
    int ResumeTab() const { return resumeTab_; }
    int ShowCycles() const { return showCycles_; }
    bool StartGlyphShown() const { return startGlyphShown_; }
    bool LocalShowRunning() const;
    ViewTabStrip* Tabs() const { return tabs_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab is a key of the screen's own, not a move through its controls.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void BuildControls();
    void BuildMenu();
    QPushButton* StepButton(const char* name, const QString& caption, const QString& hint, void (TATExplore::*click)());
    void FormShow();
    void FormHide();
    void MoveTo(int place, bool pushHistory);
    void CompassStep(int (*query)(int), QPushButton* button);
    void CoastStep(int (*query)(int));
    void CaptionSelectionChange(CaptionBox* box, bool landscape);
    int ViewOfTab(int tab) const;
    bool PictureLoading() const;
    void SwapGlyph();
    void RemoveFocus();
    // Hides the navigation controls and whitens the window for a print's capture, or undoes it.
    void PrepareCapture(bool capture);
    void TypesetUpright(PrintJob& job, const QRect& area, int ws, int hs);
    void TypesetLandscape(PrintJob& job, const QRect& area, int ws, int hs);
    // Clicks the button when it is enabled.
    static void ClickIfEnabled(QPushButton* button);

    ExploreLayout layout_;
    bool setUp_ = false;
    StretchedPicture* lanPicture_;
    StretchedPicture* portPicture_;
    CaptionBox* lanCap_;
    CaptionBox* portCap_;
    QFrame* titlePanel_;
    QLabel* titlePanelText_;
    ViewTabStrip* tabs_;
    QFrame* stepPanel_;
    QPushButton* backButton_;
    QPushButton* northButton_;
    QPushButton* eastButton_;
    QPushButton* southButton_;
    QPushButton* westButton_;
    QPushButton* clockButton_;
    QPushButton* aClockButton_;
    QCheckBox* withinSet_;
    QToolButton* mapButton_;
    QToolButton* iconImage_;
    QPushButton* closeBtn_;
    QPushButton* nextPButton_;
    QPushButton* sShowButton_;
    QToolButton* glyphDummyS_;
    QToolButton* glyphDummyN_;
    QMenu* ePopupMenu_;
    QAction* about_;
    QAction* eHelp_;
    QAction* ePrint_;
    QAction* ePrinterSetup_;
    WindowTimer* showTimer_;
    WindowTimer* toViewTimer_;
    WindowTimer* toShowTimer_;
    WindowTimer* toCacheTimer_;
    WindowTimer* focusTimer_;

    int currentTab_ = 0;
    int currentView_ = -1;
    std::vector<int> foundViews_;
    int resumeTab_ = 1;
    int showCycles_ = 0;
    bool startGlyphShown_ = true;
    int prefetchView_ = -1;
    PlaceHistory history_;
    int peekTab_ = 0;
    int peekPlace_ = -1;
    bool peekWithinSet_ = false;
    int peekGeneration_ = -1;
};
