#pragma once
// The decode that the background opener runs: the request's scrambled JPEG,
// row by row into its target bitmap.
#include <cstdio>

struct PictureDecode;

// Runs on the opener thread, after the request's PrepareTarget. The file
// may be nullptr (it did not open). Writes nothing but the rows of the
// request's share of the target and the request's status, which it also
// returns.
int RunBackgroundDecode(PictureDecode& decode, std::FILE* file);
