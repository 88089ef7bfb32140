#pragma once
// The one top-level window of the program once it is running: it holds
// the full-screen screens (control, explore, slideshow), what lies over
// them (the map and its key) and, in frames of their own, the help, about,
// exit and upgrade windows and every dialog. A window manager or Wayland
// compositor places, stacks and focuses top-level windows as it sees fit;
// inside one window the program alone decides which screen is in front,
// that the map stays over it, that the help stays over both, and where the
// keys go.
#include <QPointer>
#include <QWidget>

#include <vector>

class QKeyEvent;

enum class StageLayer {
    Screen,  // a full-screen screen; the one shown last is in front
    Overlay, // in front of every screen while shown
    Inset,   // a framed window in front of the overlays; the one shown last in front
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
    // stage is on screen while any of its windows or dialogs is.
    void BeforeShow();
    void Shown(QWidget* window);
    void Hidden(QWidget* window);
    // Brings a window of the stage in front of the others of its layer.
    void BringToFront(QWidget* window);

    // The visible screen in front: it takes the keys no control takes.
    QWidget* FrontScreen() const;
    // The stage's windows in their stacking order, back first.
    std::vector<QWidget*> Windows() const;
    // Makes the stage the active window with the keyboard on the window.
    void Activate(QWidget* window);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Member {
        QWidget* window;
        StageLayer layer;
        QPointer<QWidget> lastFocus;
    };
    Member* MemberHolding(const QWidget* widget);
    Member* MemberOf(const QWidget* window);
    // A window over the screens (the help) has the keyboard.
    bool InsetHasKeyboard();
    // Makes the stage the active window, with the keyboard on the screen
    // in front (on the control it had last, else on the screen itself).
    void TakeKeyboard();
    void Restack();
    void ForwardKey(QKeyEvent* event);
    void NoteFocus(QWidget* old, QWidget* now);

    std::vector<Member> members_; // stacking order within each layer, back first
    bool forwarding_ = false;
};

// The program's stage, made when first asked for.
ScreenStage* Stage();
// The stage when it exists, without making it.
ScreenStage* StageIfMade();
// Deletes the stage; its windows must have been deleted first.
void DestroyStage();
// Brings a window in front: within the stage when it lies there.
void BringWindowToFront(QWidget* window);
