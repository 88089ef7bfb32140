#pragma once
// Memory for tables of megabytes that are filled at once from a file: asked
// of the system in huge pages where it offers them, so that filling one
// takes a few page faults instead of thousands.
#include <cstddef>

// Blocks from this size up are worth huge pages.
inline constexpr std::size_t LargeBlockSize = std::size_t{2} << 20;

// A block of at least bytes, its contents undefined; nullptr when the
// memory is not there.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block);
