#include "platform/MachineFacts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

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

// The kernel's own count, read the way a person would: the "MemTotal:" line
// of /proc/meminfo, in kB.
std::uint64_t MemTotalFromProc()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string label, unit;
    std::uint64_t kilobytes = 0;
    while (meminfo >> label >> kilobytes) {
        std::getline(meminfo, unit);
        if (label == "MemTotal:")
            return unit == " kB" ? kilobytes * 1024 : 0;
    }
    return 0;
}

TEST(MachineFacts, TotalMemoryIsRead)
{
    const std::uint64_t expected = MemTotalFromProc();
    ASSERT_GT(expected, 12582912u) << "no MemTotal line in /proc/meminfo";
    // Both come from the same page count, so they agree to the byte.
    EXPECT_EQ(ReadTotalMemoryBytes(), expected);
}

} // namespace
