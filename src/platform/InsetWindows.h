#pragma once
// Windows shown inside the program's full-screen window instead of as
// windows of their own. A window manager or a Wayland compositor places,
// stacks and focuses windows as it likes (some keep every dialog below a
// full-screen window); inside one window the program alone decides. An
// inset window has a frame and, where it has a border, a caption bar with
// a close box, by which it can be dragged; a modal one shuts the rest of
// the full-screen window off until it closes.
#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

class QDialog;
class QLabel;
class QToolButton;

// The window that holds inset windows (the program's stage). Only while it
// is on screen are dialogs shown inside it; nullptr forgets it.
void SetInsetHolder(QWidget* holder);
QWidget* InsetHolder();

// A caption bar: the window's title and a close box. Dragging it moves the
// inset frame it heads within the holder.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    CaptionBar(QWidget* parent, const QString& title, std::function<void()> close);
    void SetTitle(const QString& title);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QToolButton* closeBox_;
    QPoint grab_;
    bool dragging_ = false;
};

// The frame of an inset window: a bevel and, when captioned, a caption bar
// over the content.
class InsetFrame : public QFrame {
    Q_OBJECT
public:
    // The content becomes the frame's child. `close` runs for the close box.
    InsetFrame(QWidget* holder, QWidget* content, bool captioned, std::function<void()> close);
    QWidget* Content() const { return content_; }
    CaptionBar* Caption() const { return caption_; }
    // The frame's size for the content's size.
    void FitContent();
    // Places the frame's top-left corner, keeping it inside the holder.
    void PlaceAt(QPoint topLeft);
    // Centres the frame in the holder, and again whenever the content's
    // size changes, until it is placed elsewhere.
    void Centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveInside(QPoint topLeft);

    QWidget* content_;
    CaptionBar* caption_ = nullptr;
    bool keepCentred_ = false;
};

// While it lives, only the frame takes input in the holder: a shield over
// everything else beeps at clicks, no shortcut outside the frame fires and
// the focus stays inside it. The focus goes back where it was afterwards.
class ModalBlock : public QObject {
    Q_OBJECT
public:
    explicit ModalBlock(InsetFrame* frame);
    ~ModalBlock() override;
    // Brings the modal frames and their shields in front again, the last
    // opened on top, after the holder has restacked its windows.
    static void RaiseAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Inside(const QObject* object) const;

    QPointer<InsetFrame> frame_;
    QPointer<QWidget> shield_;
    QPointer<QWidget> focusBefore_;
    static std::vector<ModalBlock*> blocks_;
};

// Runs a dialog inside the holder while the holder is on screen, else as a
// window of its own; its result either way.
int ExecDialog(QDialog& dialog);
