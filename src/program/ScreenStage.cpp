#include "program/ScreenStage.h"

#include "platform/InsetWindows.h"
#include "program/ProgramState.h"
#include "program/ProgramWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

ScreenStage* stage = nullptr;

// The first control of the screen that Tab would reach, as a window that is
// activated gives the focus to.
QWidget* FirstTabStop(QWidget* screen)
{
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// The stage's own child that holds the window: its frame for an inset window.
QWidget* OnStage(QWidget* window, const QWidget* stage)
{
    while (window->parentWidget() && window->parentWidget() != stage)
        window = window->parentWidget();
    return window;
}

bool InsetFrameShown(const QObject* child)
{
    const auto* frame = qobject_cast<const InsetFrame*>(child);
    return frame && !frame->isHidden();
}

} // namespace

ScreenStage::ScreenStage() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("ScreenStage");
    setAttribute(Qt::WA_QuitOnClose, false);
    // Hints show also while the help window has the keyboard.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { NoteFocus(old, now); });
    SetInsetHolder(this);
}

ScreenStage::~ScreenStage()
{
    // Windows still on the stage go with it; they need not leave.
    members_.clear();
    if (stage == this)
        stage = nullptr;
}

void ScreenStage::Join(QWidget* window, StageLayer layer)
{
    members_.push_back({window, layer, nullptr});
}

void ScreenStage::Leave(QWidget* window)
{
    std::erase_if(members_, [window](const Member& m) { return m.window == window; });
}

ScreenStage::Member* ScreenStage::MemberHolding(const QWidget* widget)
{
    for (Member& m : members_)
        if (m.window == widget || m.window->isAncestorOf(widget))
            return &m;
    return nullptr;
}

ScreenStage::Member* ScreenStage::MemberOf(const QWidget* window)
{
    for (Member& m : members_)
        if (m.window == window)
            return &m;
    return nullptr;
}

void ScreenStage::BeforeShow()
{
    if (isVisible())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, ScreenWidth, ScreenHeight);
    const QSize size = ScreenWidth > 0 ? QSize(ScreenWidth, ScreenHeight) : area.size();
    // Covering the whole screen, the stage is a full-screen window, which
    // window managers neither frame nor move; on a larger screen it keeps
    // the layout's size at the screen's corner.
    if (size == area.size()) {
        setGeometry(area);
        showFullScreen();
    } else {
        setFixedSize(size);
        move(area.topLeft());
        show();
    }
}

void ScreenStage::Activate(QWidget* window)
{
    if (!isVisible() || !window || !window->isVisible())
        return;
    raise();
    activateWindow();
    if (window != this)
        window->setFocus(Qt::ActiveWindowFocusReason);
}

void ScreenStage::Shown(QWidget* window)
{
    const Member* member = MemberOf(window);
    if (!member)
        return;
    const StageLayer layer = member->layer;
    BringToFront(window);
    if (layer != StageLayer::Screen)
        return;
    // The help over the screens keeps the keyboard it has: it passes the
    // keys on to the screen in front, and F1 there still hides it.
    if (InsetHasKeyboard())
        Activate(this);
    else
        TakeKeyboard();
}

bool ScreenStage::InsetHasKeyboard()
{
    // The window's own focus: the application's is none until the window
    // system has activated the stage.
    const QWidget* focus = focusWidget();
    const Member* holder = focus ? MemberHolding(focus) : nullptr;
    return holder && holder->layer == StageLayer::Inset && holder->window->isVisible();
}

void ScreenStage::Hidden(QWidget* window)
{
    const Member* member = MemberOf(window);
    const bool anyShown =
        std::any_of(members_.begin(), members_.end(), [](const Member& m) { return !m.window->isHidden(); }) ||
        std::any_of(children().begin(), children().end(), InsetFrameShown);
    if (!anyShown) {
        hide();
        return;
    }
    // The keyboard does not stay with a window that has gone.
    if (member && member->layer != StageLayer::Overlay && isActiveWindow() && !InsetHasKeyboard())
        TakeKeyboard();
}

void ScreenStage::BringToFront(QWidget* window)
{
    const auto it = std::find_if(members_.begin(), members_.end(), [window](const Member& m) { return m.window == window; });
    if (it == members_.end())
        return;
    std::rotate(it, it + 1, members_.end());
    Restack();
}

// Screens in the order they were shown, then the overlays over them, the
// inset windows over those, and the open modal dialogs over everything.
// Nothing moves when the order holds: a restack may come from a paint.
void ScreenStage::Restack()
{
    std::vector<QWidget*> order;
    for (StageLayer layer : {StageLayer::Screen, StageLayer::Overlay, StageLayer::Inset})
        for (const Member& m : members_)
            if (m.layer == layer)
                order.push_back(OnStage(m.window, this));
    std::vector<QWidget*> now;
    for (QObject* child : children())
        if (std::find(order.begin(), order.end(), child) != order.end())
            now.push_back(static_cast<QWidget*>(child));
    if (now != order)
        for (QWidget* w : order)
            w->raise();
    ModalBlock::RaiseAll();
}

QWidget* ScreenStage::FrontScreen() const
{
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->layer == StageLayer::Screen && it->window->isVisible())
            return it->window;
    return nullptr;
}

std::vector<QWidget*> ScreenStage::Windows() const
{
    std::vector<QWidget*> windows;
    for (StageLayer layer : {StageLayer::Screen, StageLayer::Overlay, StageLayer::Inset})
        for (const Member& m : members_)
            if (m.layer == layer)
                windows.push_back(m.window);
    // A dialog shown inside the stage is a window too.
    for (QObject* child : children())
        if (auto* frame = qobject_cast<InsetFrame*>(child))
            if (!std::any_of(members_.begin(), members_.end(), [frame](const Member& m) { return m.window == frame->Content(); }))
                windows.push_back(frame->Content());
    return windows;
}

void ScreenStage::TakeKeyboard()
{
    if (!isVisible())
        return;
    Activate(this);
    QWidget* front = FrontScreen();
    if (!front)
        return;
    QWidget* focus = focusWidget();
    if (focus && (focus == front || front->isAncestorOf(focus)) && focus->isVisible())
        return;
    QWidget* wanted = MemberHolding(front)->lastFocus;
    if (!wanted || !front->isAncestorOf(wanted) || !wanted->isVisible() || !wanted->isEnabled())
        wanted = FirstTabStop(front);
    (wanted ? wanted : front)->setFocus(Qt::ActiveWindowFocusReason);
}

// The keyboard stays with the screen in front or a window over it: with no
// control of the screen focused the screen itself has the focus, as a
// window of its own would, and neither the map, its key nor a screen
// behind takes it (a window manager's activation would give it the first
// control in the window).
void ScreenStage::NoteFocus(QWidget* old, QWidget* now)
{
    if (QApplication::activeWindow() != this)
        return;
    // A control of a window over the screens that lets the focus go leaves
    // it with that window.
    if (Member* left = old && !now ? MemberHolding(old) : nullptr;
        left && left->layer == StageLayer::Inset && left->window->isVisible()) {
        left->window->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* front = FrontScreen();
    Member* member = now ? MemberHolding(now) : nullptr;
    if (member && (member->window == front || (member->layer == StageLayer::Inset && member->window->isVisible()))) {
        // The window itself: its controls were left on purpose.
        member->lastFocus = now != member->window ? now : nullptr;
        return;
    }
    // A dialog shown inside the stage keeps it.
    if (now && now != this && !member)
        return;
    if (front)
        front->setFocus(Qt::OtherFocusReason);
}

// The program's colour where no screen lies, as when the exit dialog is
// shown alone. The stage's palette stays the application's: its dialogs
// inherit it.
void ScreenStage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), WindowColour);
}

// Keys that come to the stage itself (before a screen has the focus), Tab
// and Shift+Tab too, belong to the screen in front.
bool ScreenStage::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        ForwardKey(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void ScreenStage::ForwardKey(QKeyEvent* event)
{
    // A key a control of a screen has left is not the screen's again.
    QWidget* front = FrontScreen();
    if (forwarding_ || !front || QApplication::focusWidget()) {
        event->ignore();
        return;
    }
    forwarding_ = true;
    QCoreApplication::sendEvent(front, event);
    forwarding_ = false;
}

ScreenStage* Stage()
{
    if (!stage)
        stage = new ScreenStage;
    return stage;
}

ScreenStage* StageIfMade()
{
    return stage;
}

void DestroyStage()
{
    delete stage;
}

void BringWindowToFront(QWidget* window)
{
    if (ScreenStage* s = StageIfMade(); s && s->isAncestorOf(window))
        s->BringToFront(window);
    else if (window)
        window->raise();
}
