/*
 * Gives the calling thread nice 19 by passing its thread id to setpriority; a failure is ignored.
 */
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

void LowerCurrentThreadPriority()
{
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
}
