#pragma once
// The Timeline tab: ten illustrated periods side by side; the scroll bar
// chooses a span of history and the places with views dated within it.
#include "screens/control/TimelineScrollBar.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class TATHomeWin;
class WindowTimer;

class TimelineSheet : public QWidget {
    Q_OBJECT
public:
    explicit TimelineSheet(TATHomeWin* home);

    using ScrollKind = TimelineScrollBar::ScrollKind;

    void LayOut(int W, int H, int sheetWidth, int sheetHeight);
    void TimeScrollBarScroll(ScrollKind kind, int position);
    void ScrollBlockTimerTimer();
    void RunSelection();
    void TimeSheetShow();
    void StopSearchTimer();
    // Enter in the scroll bar selects at once (Home is the window's own key).
    bool TimeScrollBarKey(int key);

    TimelineScrollBar* ScrollBar() const { return scrollBar_; }
    QScrollArea* Box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the step changed (or a refresh was forced).
    bool UpdateDates(int position);
    void MoveBox(int position);
    void LayOutFromTo();

    TATHomeWin* home_;
    QScrollArea* box_;
    QWidget* strip_;
    QWidget* panels_[10];
    QWidget* pictures_[10];
    QLabel* titles_[10];
    QLabel* boundaries_[9];
    QWidget* fromToPanel_;
    QLabel* viewFromLabel_;
    QLabel* dateFrom_;
    QLabel* toLabel_;
    QLabel* dateTo_;
    TimelineScrollBar* scrollBar_;
    QLabel* label4_;
    QLabel* label5_;
    WindowTimer* searchTimer_;
    WindowTimer* scrollBlockTimer_;
    bool refreshForced_ = true;
    bool scrollPending_ = false;
};

// The last position of the scroll bar and the step it chose.
extern int TimelinePosition;
extern int TimelineStep;
