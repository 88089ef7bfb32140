#pragma once
// How the key stream scrambles a JPEG file: runs of bytes share one key
// byte; each run's length is twice a signed key byte. A run that starts at
// 0 or below never ends, so its key byte covers the rest of the file.
#include "pictures/KeyStream.h"

#include <cstddef>
#include <cstdint>

class JpegKeyRuns {
public:
    // Takes the first key byte and run length from the stream.
    explicit JpegKeyRuns(KeyStream& keys);
    // XORs the bytes in place, carrying the run across calls.
    void Apply(std::uint8_t* bytes, std::size_t count);

private:
    KeyStream* keys_;
    std::uint8_t key_;
    std::int64_t run_;
};
