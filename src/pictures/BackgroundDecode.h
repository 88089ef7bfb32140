#pragma once
// The decode that the background opener runs: the scrambled JPEG named by
// the cache's path buffer, row by row into the target bitmap.
#include <cstdio>

struct PictureCacheState;

// Runs on the opener thread. The file may be nullptr (it did not open).
// Returns the decode's status, which it also leaves in the cache.
int RunBackgroundDecode(PictureCacheState& cache, std::FILE* file);
