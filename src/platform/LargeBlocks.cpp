#include "platform/LargeBlocks.h"

#include <cstdlib>
#include <sys/mman.h>

void* AllocateLargeBlock(std::size_t bytes)
{
    // Whole huge pages, aligned to them: only those can be mapped as one.
    const std::size_t rounded = (bytes + LargeBlockSize - 1) / LargeBlockSize * LargeBlockSize;
    void* block = std::aligned_alloc(LargeBlockSize, rounded);
    // Advice only: where huge pages are off the block is ordinary memory.
    if (block)
        madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeLargeBlock(void* block)
{
    std::free(block);
}
