// Runs the program while this process holds its single-instance mutex.
#include "platform/NamedMutex.h"
#include "program/ProgramState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

TEST(SecondInstance, ShowsAlreadyRunningAndExitsWithZero)
{
    TempDir runtime;
    // The child started by std::system inherits this variable, so it looks for the mutex in the
    // same runtime folder.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    NamedMutex first;
    // This process holds the mutex, so the program started below is the second copy.
    ASSERT_EQ(first.Create(SingleInstanceMutexName), NamedMutex::Outcome::Created);
    const auto log = runtime.Path() / "messages.log";
    const std::string command = "QT_QPA_PLATFORM=offscreen ARMTOUR_AUDIO=none ARMTOUR_MESSAGE_LOG=" + log.string() +
                                " timeout 20 " + PROGRAM_PATH + " > /dev/null 2>&1";
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The run must end within 10 seconds, half the timeout's 20.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // The log holds caption and text joined by "|", one message per line, and exactly one message
    // is expected.
    EXPECT_EQ(text.str(), "Wisterlea (Vozo Zivirezi) 1.2 Error|Wisterlea (Vozo Zivirezi) 1.2 is already running\n");
}

} // namespace
