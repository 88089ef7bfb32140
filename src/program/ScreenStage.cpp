#include "program/ScreenStage.h"

#include "program/ProgramState.h"
#include "program/ProgramWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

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

} // namespace

ScreenStage::ScreenStage() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("ScreenStage");
    setAttribute(Qt::WA_QuitOnClose, false);
    // Hints show also while the help window has the keyboard.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette p = palette();
    p.setColor(QPalette::Window, WindowColour);
    setPalette(p);
    setAutoFillBackground(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteFocus(now); });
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
    if (QWindow* handle = windowHandle(); handle && !watchingExposure_) {
        handle->installEventFilter(this);
        watchingExposure_ = true;
    }
}

void ScreenStage::Activate(QWidget* window)
{
    waitingActivation_ = window;
    if (!isVisible() || (windowHandle() && windowHandle()->isExposed()))
        ActivateWaiting();
}

void ScreenStage::ActivateWaiting()
{
    QWidget* window = waitingActivation_;
    waitingActivation_ = nullptr;
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}

bool ScreenStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() &&
        waitingActivation_)
        ActivateWaiting();
    return QWidget::eventFilter(watched, event);
}

void ScreenStage::Shown(QWidget* window)
{
    const auto it = std::find_if(members_.begin(), members_.end(), [window](const Member& m) { return m.window == window; });
    if (it == members_.end())
        return;
    const StageLayer layer = it->layer;
    if (layer == StageLayer::Screen)
        std::rotate(it, it + 1, members_.end());
    Restack();
    if (layer == StageLayer::Screen)
        TakeKeyboard();
}

void ScreenStage::Hidden(QWidget* window)
{
    const bool anyShown = std::any_of(members_.begin(), members_.end(), [](const Member& m) { return !m.window->isHidden(); });
    if (!anyShown) {
        hide();
        return;
    }
    const Member* member = MemberHolding(window);
    if (member && member->layer == StageLayer::Screen && isActiveWindow())
        TakeKeyboard();
}

// Screens in the order they were shown, then the overlays over them.
void ScreenStage::Restack()
{
    for (StageLayer layer : {StageLayer::Screen, StageLayer::Overlay})
        for (const Member& m : members_)
            if (m.layer == layer)
                m.window->raise();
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
    for (StageLayer layer : {StageLayer::Screen, StageLayer::Overlay})
        for (const Member& m : members_)
            if (m.layer == layer)
                windows.push_back(m.window);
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

// The keyboard stays with the screen in front: with no control of it
// focused, the screen itself has the focus, as a window of its own would,
// and neither the map, its key nor a screen behind takes it (a window
// manager's activation would give it the first control in the window).
void ScreenStage::NoteFocus(QWidget* now)
{
    if (QApplication::activeWindow() != this)
        return;
    QWidget* front = FrontScreen();
    Member* member = now ? MemberHolding(now) : nullptr;
    if (member && member->window == front) {
        // The screen itself: its controls were left on purpose.
        member->lastFocus = now != front ? now : nullptr;
        return;
    }
    if (front && (!now || now == this || member))
        front->setFocus(Qt::OtherFocusReason);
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
