#include "data/XorBytes.h"

#include <cstring>

void XorBytes(std::uint8_t* bytes, std::size_t count, std::uint8_t key)
{
    // Sixty-four bytes at a time in sixteen-byte lanes: the view table alone
    // is megabytes, a photograph a hundred kilobytes.
    using Lane = std::uint8_t __attribute__((vector_size(16)));
    const Lane wideKey = Lane{} + key;
    auto xorLane = [&](std::uint8_t* at) {
        Lane lane;
        std::memcpy(&lane, at, sizeof lane);
        lane ^= wideKey;
        std::memcpy(at, &lane, sizeof lane);
    };
    std::size_t i = 0;
    for (; i + 4 * sizeof(Lane) <= count; i += 4 * sizeof(Lane)) {
        xorLane(bytes + i);
        xorLane(bytes + i + sizeof(Lane));
        xorLane(bytes + i + 2 * sizeof(Lane));
        xorLane(bytes + i + 3 * sizeof(Lane));
    }
    for (; i + sizeof(Lane) <= count; i += sizeof(Lane))
        xorLane(bytes + i);
    for (; i < count; ++i)
        bytes[i] ^= key;
}
