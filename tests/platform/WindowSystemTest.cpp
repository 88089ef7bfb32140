/*
 * Checks PreferXOnWayland, which picks X on a Wayland session that also has an X server, unless
 * the user chose a platform. When it picks X it sets QT_QPA_PLATFORM itself.
 */
#include "platform/WindowSystem.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// One session's environment, where each string is a variable's value, together with the expected
// choice and the platform variable afterwards.
struct SessionCase {
    const char* name;
    const char* qtPlatform; // nullptr: unset
    const char* waylandDisplay;
    const char* sessionType;
    const char* display;
    bool choosesX;
    const char* platformAfter; // nullptr: still unset
};

class WindowSystemTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WindowSystemTest, AWaylandSessionWithAnXServerGoesToXUnlessTheUserChose)
{
    const SessionCase& c = GetParam();
    ScopedEnv platform("QT_QPA_PLATFORM", c.qtPlatform);
    ScopedEnv wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    ScopedEnv session("XDG_SESSION_TYPE", c.sessionType);
    ScopedEnv display("DISPLAY", c.display);
    EXPECT_EQ(PreferXOnWayland(), c.choosesX);
    // The platform variable is read back after the call, because choosing X sets it to xcb.
    const char* after = std::getenv("QT_QPA_PLATFORM");
    if (c.platformAfter)
        EXPECT_EQ(after ? std::string(after) : "(unset)", c.platformAfter);
    else
        EXPECT_EQ(after, nullptr);
}

// Wayland is recognised by WAYLAND_DISPLAY or by XDG_SESSION_TYPE, and X needs DISPLAY; an empty
// QT_QPA_PLATFORM counts as no choice, while a set one is kept and blocks X.
INSTANTIATE_TEST_SUITE_P(
    Sessions, WindowSystemTest,
    ::testing::Values(SessionCase{"WaylandWithXWayland", nullptr, "wayland-0", "wayland", ":0", true, "xcb"},
                      SessionCase{"WaylandKnownOnlyByTheSessionType", nullptr, nullptr, "wayland", ":1", true, "xcb"},
                      SessionCase{"TheUsersChoiceStands", "wayland", "wayland-0", "wayland", ":0", false, "wayland"},
                      SessionCase{"AnEmptyChoiceIsNoChoice", "", "wayland-0", nullptr, ":0", true, "xcb"},
                      SessionCase{"WaylandWithoutAnXServer", nullptr, "wayland-0", "wayland", nullptr, false, nullptr},
                      SessionCase{"AnXSession", nullptr, nullptr, "x11", ":0", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
