/*
 * Runs a private Xvfb server and watches it as a window manager would. The constructor starts Xvfb
 * with -displayfd and reads the display number it reports through a pipe. It then connects and
 * subscribes to XKB bell notifications. Start launches programs on that display. ShownCaptions
 * lists the titles of the mapped top-level windows. BellsRung drains events and counts bells. When
 * any step in setup fails, display_ stays null, and the queries then return empty results.
 */
#include "support/VirtualScreen.h"

#include "support/EnvironmentWith.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window may go between listing it and reading it; that is no failure.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    // Returning 0 tells Xlib to carry on instead of ending the process. The handler is
    // process-wide, so every Xlib error in the test is ignored.
    return 0;
}

// Reads the display number Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    // Reading stops at a newline, at end of file, or when 20 seconds pass with no byte. Any of the
    // last two can leave a partial or empty number.
    while (::poll(&wait, 1, 20000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

std::string TextProperty(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Only 8-bit data of the requested type is accepted; anything else gives an empty string,
        // which the caller treats as no caption.
        if (actualType == type && format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// Starts args[0], looked up on the PATH, with its output dropped and the
// file `closed` (when not -1) closed in it; -1 when it cannot be started.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> environment, int closed = -1)
{
    std::vector<char*> argv, envp;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& setting : environment)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // This closes the pipe's read end in the child, so only the parent holds it.
    if (closed >= 0)
        posix_spawn_file_actions_addclose(&actions, closed);
    // Descriptor 1 is reopened on /dev/null and then copied to 2, so both stdout and stderr are
    // discarded.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    // posix_spawnp looks args[0] up on the PATH. On failure the child value is not trusted, so -1
    // is returned.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

} // namespace

VirtualScreen::VirtualScreen()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    // -displayfd has Xvfb choose a free display and write its number to the pipe's write end once
    // it accepts clients.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                    EnvironmentWith({}), ready[0]);
    ::close(ready[1]);
    const std::string number = server_ > 0 ? ReadDisplayNumber(ready[0]) : "";
    ::close(ready[0]);
    if (number.empty())
        return;
    name_ = ":" + number;
    // The error handler is installed before connecting so that errors from later property reads
    // are ignored.
    XSetErrorHandler(IgnoreXErrors);
    display_ = XOpenDisplay(name_.c_str());
    if (!display_)
        return;
    int opcode = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    // The XKB event base is kept because bell notifications arrive with that base as their core
    // event type.
    if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &errorBase, &major, &minor) ||
        !XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    if (display_)
        XSync(display_, False);
}

VirtualScreen::~VirtualScreen()
{
    if (display_)
        XCloseDisplay(display_);
    // SIGTERM stops Xvfb and waitpid reaps it. This happens after the display is closed, so the
    // client does not lose its server while still connected.
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

pid_t VirtualScreen::Start(const std::string& program, std::vector<std::string> settings) const
{
    // DISPLAY and QT_QPA_PLATFORM go after the caller's settings, so the program uses this display
    // through X11.
    settings.push_back("DISPLAY=" + name_);
    settings.push_back("QT_QPA_PLATFORM=xcb");
    return Spawn({program}, EnvironmentWith(settings));
}

std::vector<std::string> VirtualScreen::ShownCaptions() const
{
    std::vector<std::string> captions;
    if (!display_)
        return captions;
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return captions;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Only top-level windows that are currently viewable count; unmapped windows and windows
        // that vanished since the tree was listed are skipped.
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        std::string caption = TextProperty(display_, children[i], netName, utf8);
        // When a window has no UTF-8 _NET_WM_NAME it falls back to the Latin-1 WM_NAME. A window
        // with neither still adds an empty caption.
        if (caption.empty())
            caption = TextProperty(display_, children[i], XA_WM_NAME, XA_STRING);
        captions.push_back(caption);
    }
    if (children)
        XFree(children);
    return captions;
}

int VirtualScreen::BellsRung()
{
    if (!display_)
        return 0;
    // XSync waits for the server so that bells rung before this call are in the queue before it is
    // drained.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == xkbEventBase_ && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++bells_;
    }
    // The count adds up across calls, so it covers every bell since the display opened.
    return bells_;
}
