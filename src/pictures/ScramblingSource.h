#pragma once
// A libjpeg data source that reads a scrambled JPEG file and descrambles
// it with the key stream as it fills its buffer.
#include <cstdio>
#include <jpeglib.h>

class KeyStream;

// Large, because libjpeg-turbo's Huffman decoder leaves its fast path
// whenever less than a few hundred bytes remain in the buffer: with 4 KB
// fills that was an eighth of every photograph. The key runs carry across
// fills, so the size does not change what is read.
inline constexpr size_t ScramblingBufferSize = 65536;

// Installs the source on the decompressor, taking its first key byte and
// run from keys, which it keeps advancing until the decode ends.
void ScramblingSource(j_decompress_ptr cinfo, std::FILE* file, KeyStream& keys);
