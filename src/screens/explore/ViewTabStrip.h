#pragma once
// The view tabs down the explore screen's right-hand side: 110 numbered
// buttons of which a window of VisibleTabCount is shown, the two scroll
// buttons with their auto-repeat, and the stripe that forms their spine.
#include "screens/explore/ExploreLayout.h"

#include <QFrame>
#include <vector>

class QPushButton;
class WindowTimer;

class ViewTabStrip : public QFrame {
    Q_OBJECT
public:
    static constexpr int TabCapacity = 110;

    explicit ViewTabStrip(QWidget* parent);
    void LayOut(const ExploreLayout& layout);

    // A new place's tabs: the strip at tab 1, tabs 1..count available.
    void ResetTabs(int count);
    int TabViewCount() const { return tabViewCount_; }
    int FirstVisibleTab() const { return firstVisibleTab_; }
    int VisibleTabCount() const { return layout_.VisibleTabCount; }
    int LastVisibleTab() const { return firstVisibleTab_ + layout_.VisibleTabCount - 1; }
    // Tab i, 1-based.
    QPushButton* Tab(int i) const { return tabs_[static_cast<size_t>(i - 1)]; }
    QPushButton* EyeUpButton() const { return eyeUp_; }
    QPushButton* EyeDownButton() const { return eyeDown_; }

    void ScrollTabsDown();
    void ScrollTabsUp();
    void ScrollTabsTo(int n);
    void SelectTab(int t);
    void DeselectTab(int t);
    // Scrolls as little as needed to bring tab t into the window.
    void KeepInStrip(int t);

    void EyeDownButtonMouseDown();
    void EyeUpButtonMouseDown();
    void UpTimerTimer();
    void StopRepeat();
    void DownTimerTimer();

signals:
    void TabClicked(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceTab(int i, int first, bool available);

    QPushButton* eyeUp_;
    QPushButton* eyeDown_;
    QPushButton* stripe_;
    std::vector<QPushButton*> tabs_;
    WindowTimer* upTimer_;
    WindowTimer* downTimer_;
    int tabViewCount_ = 0;
    int firstVisibleTab_ = 1;
    ExploreLayout layout_;
};
