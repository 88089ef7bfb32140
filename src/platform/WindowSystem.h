#pragma once
// Which window system the program's windows go to. The program lays its
// windows over one another at places of its own choosing, which a Wayland
// compositor does not let a client do; in a Wayland session they go to the
// session's X server (XWayland) instead.

// Call before the application object is made. In a Wayland session with an
// X server at hand, and unless the user has chosen a Qt platform
// (QT_QPA_PLATFORM), chooses X. True when it chose.
bool PreferXOnWayland();
