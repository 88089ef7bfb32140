// Test main for tests of the program's windows: the program's own
// application object on the offscreen platform.
#include "app/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool testsFinished = false;

// The program ends itself in some paths; in a test that must not pass
// for a finished run.
void RefuseEarlyExit()
{
    if (!testsFinished) {
        std::fprintf(stderr, "the process exited in the middle of a test\n");
        _exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i)
        deathTestChild = deathTestChild || std::strstr(argv[i], "internal_run_death_test");
    if (!deathTestChild)
        std::atexit(RefuseEarlyExit);
    ArmtourApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    testsFinished = true;
    return result;
}
