#pragma once
// The timeline's scroll bar. Its positions run 0 ... 1800 with a page of
// 321, so the thumb is as long as that page and a dragged thumb stops at
// 1480, where it meets the end of its track; the keys, the arrows, the
// track and the wheel still reach 1800. A page step moves 200, one period.
// Every move is reported with its kind and the new position.
#include <QScrollBar>

class TimelineScrollBar : public QScrollBar {
    Q_OBJECT
public:
    enum class ScrollKind { LineStep, PageStep, End, ThumbDrag, ThumbRelease };
    static constexpr int LineSize = 20;
    static constexpr int PageStepSize = 200;
    static constexpr int PageSize = 321;

    explicit TimelineScrollBar(QWidget* parent);

    int Position() const { return position_; }
    // Moves the bar without reporting a scroll.
    void SetPosition(int position);

signals:
    void Scrolled(TimelineScrollBar::ScrollKind kind, int position);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ActionTriggered(int action);
    void MoveTo(ScrollKind kind, int position);

    int position_ = 0;
};
