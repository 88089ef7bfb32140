/*
 * Checks that LowerCurrentThreadPriority sets nice 19 on the calling thread only, leaving other
 * threads as they were.
 */
#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int NiceOfCallingThread()
{
    // On Linux, getpriority with PRIO_PROCESS and a thread id reads that one thread's nice value.
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(ThreadPriority, LowersTheCallingThreadAlone)
{
    const int before = NiceOfCallingThread();
    int lowered = before;
    std::thread worker([&] {
        LowerCurrentThreadPriority();
        lowered = NiceOfCallingThread();
    });
    worker.join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(NiceOfCallingThread(), before);
}

} // namespace
