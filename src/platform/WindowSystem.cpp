/*
 * Chooses X through QT_QPA_PLATFORM before Qt starts, when the session is Wayland and an X display
 * exists.
 */
#include "platform/WindowSystem.h"

#include <cstdlib>
#include <string_view>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool PreferXOnWayland()
{
    // A platform the user chose is kept, and without DISPLAY there is no X server to switch to.
    if (Set("QT_QPA_PLATFORM") || !Set("DISPLAY"))
        return false;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    // Either WAYLAND_DISPLAY or a session type of "wayland" counts as a Wayland session.
    if (!Set("WAYLAND_DISPLAY") && !(session && std::string_view(session) == "wayland"))
        return false;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}
