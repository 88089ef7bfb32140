#pragma once
// What every window of the program shares: no border, laid out from the
// screen size, named after its form, and a close request from the window
// system ends the program in the orderly way.
#include <QWidget>

class InsetFrame;

// Where a window lives (see ScreenStage).
enum class WindowRole {
    TopLevel,       // a window of its own: the start window and the intro animation
    Screen,         // a full-screen screen on the stage
    Overlay,        // on the stage, in front of every screen
    Inset,          // on the stage in a frame of its own, in front of the overlays
    CaptionedInset, // the same, with a caption bar and a close box to move and close it by
};

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    ProgramWindow(const char* formName, WindowRole role, Qt::WindowFlags extraFlags = {});
    ~ProgramWindow() override;

    // Showing a window of the stage shows the stage; a screen shown comes
    // in front of the other screens and takes the keyboard.
    void setVisible(bool visible) override;
    // An inset window's frame: its top-left corner, or centred on the stage.
    void PlaceFrameAt(QPoint topLeft);
    void CentreFrame();
    InsetFrame* Frame() const { return frame_; }

    // A window of its own that will not be shown again lets its window-system
    // resources go (its backing store is as big as the window), once the
    // event under way has been handled. Shown again, it gets them anew.
    void ReleaseWhileHidden();

    // Colours the background (and the text) through the palette.
    void SetColours(const QColor& background, const QColor& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool OnStage() const { return role_ != WindowRole::TopLevel; }

    WindowRole role_;
    InsetFrame* frame_ = nullptr;
};

// The program's dark blue window colour with white text.
inline const QColor WindowColour(0, 40, 64);
