#include "platform/MachineFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MachineFacts, KernelReleaseGivesTheVersionNumber)
{
    EXPECT_EQ(ParseKernelVersion("6.1.0-13-amd64"), 0x0601);
    EXPECT_EQ(ParseKernelVersion("5.15.90"), 0x050F);
    EXPECT_EQ(ParseKernelVersion("garbage"), 0);
    EXPECT_GT(ReadOsVersion(), 0x0200);
}

TEST(MachineFacts, ScreenSizeComesFromTheEnvironmentWhenWellFormed)
{
    setenv(ScreenVariable, "1024x768", 1);
    EXPECT_EQ(ScreenSizeFromEnvironment(), std::make_pair(1024, 768));
    for (const char* bad : {"1024", "x768", "1024x768x", "-800x600", "0x0"}) {
        setenv(ScreenVariable, bad, 1);
        EXPECT_FALSE(ScreenSizeFromEnvironment()) << bad;
    }
    unsetenv(ScreenVariable);
    EXPECT_FALSE(ScreenSizeFromEnvironment());
}

TEST(MachineFacts, TotalMemoryIsRead)
{
    EXPECT_GT(ReadTotalMemoryBytes(), 12582912u);
}

} // namespace
