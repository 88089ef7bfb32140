#pragma once
// The one top-level window that holds the full-screen screens (control,
// explore, slideshow) and what lies over them (the map and its key).
// A window manager places, stacks and focuses top-level windows as it
// sees fit; inside one window the program alone decides which screen is in
// front, that the map stays over it, and where the keys go. The floating
// windows (help, about, exit, upgrade) are windows of their own that belong
// to the stage, so the window manager keeps them above it.
#include <QPointer>
#include <QWidget>

class QKeyEvent;

#include <vector>

enum class StageLayer {
    Screen,  // a full-screen screen; the one shown last is in front
    Overlay, // in front of every screen while shown
};

class ScreenStage : public QWidget {
    Q_OBJECT
public:
    ScreenStage();
    ~ScreenStage() override;

    // A window of the stage joins it at creation and leaves it when deleted.
    void Join(QWidget* window, StageLayer layer);
    void Leave(QWidget* window);
    // Called by a window of the stage around its own show and hide: the
    // stage is on screen while any of its windows is.
    void BeforeShow();
    void Shown(QWidget* window);
    void Hidden(QWidget* window);

    // The visible screen in front: it takes the keys no control takes.
    QWidget* FrontScreen() const;
    // The stage's windows in their stacking order, back first.
    std::vector<QWidget*> Windows() const;
    // Makes the stage the active window, with the keyboard on the screen
    // in front (on the control it had last, else on the screen itself).
    void TakeKeyboard();
    // Makes the window (the stage or one that belongs to it) the active one.
    // While the stage is still coming onto the screen the request waits for
    // it, and the last request made meanwhile wins: a window system
    // activates a window only once it is mapped, which may be after a
    // window shown later.
    void Activate(QWidget* window);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Member {
        QWidget* window;
        StageLayer layer;
        QPointer<QWidget> lastFocus;
    };
    Member* MemberHolding(const QWidget* widget);
    void Restack();
    void ForwardKey(QKeyEvent* event);
    void NoteFocus(QWidget* now);

    void ActivateWaiting();

    std::vector<Member> members_; // stacking order, back first
    bool forwarding_ = false;
    QPointer<QWidget> waitingActivation_;
    bool watchingExposure_ = false;
};

// The program's stage, made when first asked for.
ScreenStage* Stage();
// The stage when it exists, without making it.
ScreenStage* StageIfMade();
// Deletes the stage; its windows must have been deleted first.
void DestroyStage();
