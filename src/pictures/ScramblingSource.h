#pragma once
// A libjpeg data source that reads a scrambled JPEG file and descrambles
// it with the key stream as it fills its buffer.
#include <cstdio>
#include <jpeglib.h>

class KeyStream;

inline constexpr size_t ScramblingBufferSize = 4096;

// Installs the source on the decompressor, taking its first key byte and
// run from keys, which it keeps advancing until the decode ends.
void ScramblingSource(j_decompress_ptr cinfo, std::FILE* file, KeyStream& keys);
