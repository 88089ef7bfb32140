#pragma once
// The control screen: the program's home window, from which the user goes
// exploring by name or on the mini map, searches, and starts slideshows.
#include "program/ProgramWindow.h"

#include <QImage>

class GoToCombo;
class HomeTabs;
class MiniMapView;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class SearchSheet;
class SlideshowSheet;
class TimelineSheet;
class TourSheet;
class WindowTimer;

// The mini map's background, 384 x 600: the map point (8X, 8Y + 40) at (X, Y).
extern QImage MiniMapBitmap;

class TATHomeWin : public ProgramWindow {
    Q_OBJECT
public:
    TATHomeWin();
    ~TATHomeWin() override;

    // Stores the slideshow options in the settings (at shutdown).
    void SaveOptions();
    // The mini-map picture, loaded by DeferredInit.
    void LoadMiniMap();
    void FreeMiniMap();

    // Map point and mini-map pixel, both ways (integer arithmetic).
    QPoint MiniMapPixel(int x, int y) const;
    QPoint MapPoint(QPoint pixel) const;

    void GoButtonClick();
    void GoToComboChange();
    void GoToComboEnter();
    void GoToComboExit();
    void GoToSheetShow();
    void MarkCheckBoxClick();
    void MiniMapClick();
    void IconImageClick();
    void CloseBtnClick();
    void ClearMarks();
    enum class FlashSource { FoundSet, ShowSequence };
    void StartFlashing(FlashSource source);
    void MMFlashTimerTimer();

    GoToCombo* GoTo() const { return goToCombo_; }
    MiniMapView* MiniMap() const { return miniMap_; }
    SlideshowSheet* ShowSheet() const { return showSheet_; }
    QMenu* HomeMenu() const { return homeMenu_; }
    int HighlightedPlace() const { return highlightedPlace_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMetaObject::Connection goToFocusWatch_; // on the application: ends with this window
    void BuildControls();
    void BuildGoToSheet();
    void LayoutRoutine();
    void LayoutGoToSheet();
    bool StartFilesAnswer();
    bool DiagonalTilesPresent();
    void HomeTabsChange(int index);
    // The window's own keys, seen before the controls'; true when taken.
    bool FormKey(int key);
    void DrawPlaceDots(const QColor& colour);
    int DotSize() const;

    QFrame* prodTitle_;
    QLabel* prodTitleText_;
    HomeTabs* homeTabs_;
    QWidget* goToSheet_;
    SearchSheet* searchSheet_;
    TimelineSheet* timelineSheet_;
    TourSheet* tourSheet_;
    SlideshowSheet* showSheet_;
    int currentTab_ = 0;
    GoToCombo* goToCombo_;
    QPushButton* goButton_;
    QCheckBox* markCheckBox_;
    QLabel* label1_;
    QLabel* label2_;
    QWidget* startImage_;
    MiniMapView* miniMap_;
    QWidget* iconImage_;
    QFrame* leftBBar_;
    QFrame* rightBBar_;
    QPushButton* closeBtn_;
    QMenu* homeMenu_;
    WindowTimer* flashTimer_;

    int highlightedPlace_ = -1;
    FlashSource flashSource_ = FlashSource::FoundSet;
    bool flashPhase_ = false;
    bool flashWasRunning_ = false;
    bool firstPaintDone_ = false;
};
