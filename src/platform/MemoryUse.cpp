#include "platform/MemoryUse.h"

#include <malloc.h>

void ReturnLargeBlocksToSystem()
{
    // Setting the threshold also stops glibc from moving it.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}
