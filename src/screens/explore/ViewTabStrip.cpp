/*
 * Builds the strip's 110 tab buttons, its two scroll buttons and the stripe, and keeps on screen a
 * window of VisibleTabCount tabs starting at firstVisibleTab_. LayOut must come before any
 * scrolling: it stores the layout whose TabTop, TabHeight and SideWidth place every tab, then
 * resets the strip to no tabs. ResetTabs sets how many tabs a place has, the scroll methods shift
 * the window by one tab by moving the buttons already shown or jump it with ScrollTabsTo, and
 * KeepInStrip chooses between these. Pressing a scroll button scrolls once and starts a repeat
 * timer, which the event filter stops on release.
 */
#include "screens/explore/ViewTabStrip.h"

#include "platform/Fonts.h"
#include "platform/WindowTimer.h"
#include "screens/explore/ExploreGlyphs.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

// Sets the caption colour through the palette: black for a plain tab, blue for the selected one.
void SetCaptionColour(QPushButton* tab, const QColor& colour)
{
    QPalette p = tab->palette();
    p.setColor(QPalette::ButtonText, colour);
    tab->setPalette(p);
}

} // namespace

ViewTabStrip::ViewTabStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName("PicTabPanel");
    setFrameStyle(QFrame::NoFrame);
    eyeUp_ = new QPushButton(this);
    eyeUp_->setObjectName("EyeUpButton");
    eyeUp_->setToolTip("Scroll up view tabs (Page Up key)");
    eyeUp_->setIcon(ScrollGlyph(true));
    eyeDown_ = new QPushButton(this);
    eyeDown_->setObjectName("EyeDownButton");
    eyeDown_->setToolTip("Scroll down view tabs (Page Down key)");
    eyeDown_->setIcon(ScrollGlyph(false));
    for (QPushButton* eye : {eyeUp_, eyeDown_})
        eye->setFocusPolicy(Qt::NoFocus);
    // Any button but the right one scrolls: the buttons' own press signal
    // knows only the left one.
    for (QPushButton* eye : {eyeUp_, eyeDown_})
        eye->installEventFilter(this);
    upTimer_ = new WindowTimer(this, "UpTimer", 320, [this] { UpTimerTimer(); });
    downTimer_ = new WindowTimer(this, "DownTimer", 320, [this] { DownTimerTimer(); });

    // Tabs are numbered from 1, hidden until a place makes them available, and each reports its
    // own number through TabClicked.
    for (int i = 1; i <= TabCapacity; ++i) {
        auto* tab = new QPushButton(QString::number(i), this);
        tab->setObjectName(QString("ViewTab%1").arg(i));
        tab->setToolTip(QString("See view %1").arg(i));
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setProperty("tag", i);
        SetCaptionColour(tab, Qt::black);
        tab->hide();
        connect(tab, &QPushButton::clicked, this, [this, i] { emit TabClicked(i); });
        tabs_.push_back(tab);
    }
    stripe_ = new QPushButton(this);
    stripe_->setObjectName("Stripe");
    // Disabled, the stripe takes no clicks; it only sits in front of the unselected tabs.
    stripe_->setEnabled(false);
    stripe_->setFocusPolicy(Qt::NoFocus);
}

void ViewTabStrip::LayOut(const ExploreLayout& layout)
{
    setGeometry(layout.picTabPanel);
    eyeUp_->setGeometry(layout.eyeUpButton);
    eyeDown_->setGeometry(layout.eyeDownButton);
    stripe_->setGeometry(layout.stripe);
    layout_ = layout;
    for (QPushButton* tab : tabs_)
        tab->setFont(ProgramFont(FontFace::MsSansSerif, std::max(9, layout.TabHeight - 5), true));
    ResetTabs(0);
}

void ViewTabStrip::PlaceTab(int i, int first, bool available)
{
    QPushButton* tab = Tab(i);
    tab->move(0, layout_.TabTop(i, first));
    tab->setVisible(available);
    tab->setEnabled(available);
}

void ViewTabStrip::ResetTabs(int count)
{
    // The count is capped at the 110 buttons. With 8 visible and 12 tabs, tabs 1 to 8 show, and
    // the scroll buttons come alive only because 12 exceeds 8.
    tabViewCount_ = std::min(count, TabCapacity);
    firstVisibleTab_ = 1;
    for (int i = 1; i <= TabCapacity; ++i) {
        Tab(i)->resize(layout_.SideWidth, layout_.TabHeight);
        PlaceTab(i, 1, i <= layout_.VisibleTabCount && i <= tabViewCount_);
    }
    // The stripe lies above every tab until SelectTab raises one in front of it.
    stripe_->raise();
    eyeUp_->setEnabled(tabViewCount_ > layout_.VisibleTabCount);
    eyeDown_->setEnabled(tabViewCount_ > layout_.VisibleTabCount);
}

void ViewTabStrip::ScrollTabsDown()
{
    // At the end already, nothing moves; otherwise the first tab goes, the rest rise one tab
    // height and the next tab appears at the bottom, so window 1..8 becomes 2..9.
    if (LastVisibleTab() >= tabViewCount_)
        return;
    Tab(firstVisibleTab_)->hide();
    Tab(firstVisibleTab_)->setEnabled(false);
    for (int i = firstVisibleTab_ + 1; i <= LastVisibleTab(); ++i)
        Tab(i)->move(0, Tab(i)->y() - layout_.TabHeight);
    PlaceTab(LastVisibleTab() + 1, firstVisibleTab_ + 1, true);
    ++firstVisibleTab_;
}

void ViewTabStrip::ScrollTabsUp()
{
    // Mirror of ScrollTabsDown: the last tab goes, the rest drop one tab height and the tab before
    // the window appears at the top.
    if (firstVisibleTab_ < 2)
        return;
    Tab(LastVisibleTab())->hide();
    Tab(LastVisibleTab())->setEnabled(false);
    for (int i = firstVisibleTab_; i < LastVisibleTab(); ++i)
        Tab(i)->move(0, Tab(i)->y() + layout_.TabHeight);
    PlaceTab(firstVisibleTab_ - 1, firstVisibleTab_ - 1, true);
    --firstVisibleTab_;
}

void ViewTabStrip::ScrollTabsTo(int n)
{
    // Ignores a tab out of range or already shown. A tab past the window becomes its last, else
    // its first: with 8 visible and window 1..8, tab 20 gives window 13..20; with window 10..17,
    // tab 3 gives window 3..10.
    if (n < 1 || n > tabViewCount_ || (n >= firstVisibleTab_ && n <= LastVisibleTab()))
        return;
    const int first = n > LastVisibleTab() ? n - layout_.VisibleTabCount + 1 : n;
    for (int i = 1; i <= tabViewCount_; ++i)
        PlaceTab(i, first, i >= first && i <= first + layout_.VisibleTabCount - 1);
    firstVisibleTab_ = first;
}

void ViewTabStrip::KeepInStrip(int t)
{
    // An adjacent tab costs a one-step scroll; anything farther is a jump.
    if (t < firstVisibleTab_) {
        if (firstVisibleTab_ - t == 1)
            ScrollTabsUp();
        else
            ScrollTabsTo(t);
    } else if (t > LastVisibleTab()) {
        if (t == LastVisibleTab() + 1)
            ScrollTabsDown();
        else
            ScrollTabsTo(t);
    }
}

// The selected tab stands two pixels out, in front of the stripe.
void ViewTabStrip::SelectTab(int t)
{
    QPushButton* tab = Tab(t);
    // Two pixels wider, the selected tab reaches past the stripe's edge.
    tab->resize(layout_.SideWidth + 2, layout_.TabHeight);
    SetCaptionColour(tab, QColor(0, 0, 255));
    tab->raise();
    // Painted with the photograph in one pass, not each on its own.
    tab->update();
}

void ViewTabStrip::DeselectTab(int t)
{
    QPushButton* tab = Tab(t);
    tab->resize(layout_.SideWidth, layout_.TabHeight);
    SetCaptionColour(tab, Qt::black);
    // Lowered behind the stripe again; the stripe repaints over the area the wider tab has left.
    tab->lower();
    tab->update();
    stripe_->update();
}

void ViewTabStrip::StopRepeat()
{
    upTimer_->SetEnabled(false);
    downTimer_->SetEnabled(false);
}

void ViewTabStrip::EyeDownButtonMouseDown()
{
    ScrollTabsDown();
    // The first repeat waits 320 ms, then UpTimerTimer and DownTimerTimer shorten the interval to
    // 80 ms.
    downTimer_->SetInterval(320);
    downTimer_->SetEnabled(true);
}

void ViewTabStrip::EyeUpButtonMouseDown()
{
    ScrollTabsUp();
    upTimer_->SetInterval(320);
    upTimer_->SetEnabled(true);
}

void ViewTabStrip::UpTimerTimer()
{
    ScrollTabsUp();
    upTimer_->SetInterval(80);
}

void ViewTabStrip::DownTimerTimer()
{
    ScrollTabsDown();
    downTimer_->SetInterval(80);
}

bool ViewTabStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != eyeUp_ && watched != eyeDown_)
        return QFrame::eventFilter(watched, event);
    const bool up = watched == eyeUp_;
    // A quick second press arrives as a double-click and counts as another press. Returning false
    // lets the button still see the event, so it keeps its pressed look; a release of any button
    // stops the repeat.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        if (up)
            EyeUpButtonMouseDown();
        else
            EyeDownButtonMouseDown();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        (up ? upTimer_ : downTimer_)->SetEnabled(false);
    }
    return false;
}
