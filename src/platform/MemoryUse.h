#pragma once
// How the process's heap gives memory back to the system.

// Large blocks (pictures, a piece's instrument samples) go back to the
// system as soon as they are freed. By default glibc raises its threshold
// for that to the size of each large block freed, after which such blocks
// stay in the heap: tens of megabytes of freed pictures and samples remain
// resident. Call once at start-up, before the first large block.
void ReturnLargeBlocksToSystem();
