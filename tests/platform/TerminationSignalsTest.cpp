#include "platform/TerminationSignals.h"
#include "support/StalledFile.h"
#include "support/TempDir.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The interface thread stuck in a read that never returns (a FIFO no one
// writes to) runs no orderly end; the signal still ends the process after
// the grace, with 0. A process the signal did not end says so with 3.
TEST(TerminationSignalsTest, ASignalEndsAProcessWhoseInterfaceThreadIsStuckInARead)
{
    EXPECT_EXIT(
        {
            TempDir dir;
            StalledFile stuck(dir.Path() / "stuck", {1, 2, 3});
            static std::atomic<bool> raised{false};
            QObject owner;
            WatchTerminationSignals(&owner, raised, [] {});
            std::thread([] {
                if (StalledFile::AwaitReaders(1))
                    ::kill(::getpid(), SIGTERM);
                std::this_thread::sleep_for(TerminationGrace + 2s);
                std::fputs("still running\n", stderr);
                ::_exit(3);
            }).detach();
            std::FILE* file = std::fopen((dir.Path() / "stuck").c_str(), "rb");
            std::fputs(file ? "the read returned\n" : "the open failed\n", stderr);
            ::_exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
