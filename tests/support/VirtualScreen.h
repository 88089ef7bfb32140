#pragma once
// An X server of the test's own (Xvfb on a free display number, no window
// manager), and what a window manager or a desktop sees on it: the
// captions of the windows shown and the bells rung.
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

class VirtualScreen {
public:
    VirtualScreen();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // False when Xvfb could not be started or reached.
    bool Running() const { return display_ != nullptr; }
    // The display's name, ":N".
    const std::string& Name() const { return name_; }

    // Starts a Qt program on this display with the environment of this
    // process and `settings` ("NAME=value") on top; its output is dropped.
    pid_t Start(const std::string& program, std::vector<std::string> settings) const;

    // The captions of the top-level windows on screen (_NET_WM_NAME, else
    // WM_NAME), as a window manager reads them.
    std::vector<std::string> ShownCaptions() const;
    // The bells rung on the display since it started (XKB bell
    // notifications, which the server sends for every bell request).
    int BellsRung();

private:
    pid_t server_ = -1;
    std::string name_;
    _XDisplay* display_ = nullptr;
    int xkbEventBase_ = 0;
    int bells_ = 0;
};
