#pragma once
// XOR of a stretch of bytes with one key byte: how the table sections and
// the runs of a scrambled picture are descrambled.
#include <cstddef>
#include <cstdint>

void XorBytes(std::uint8_t* bytes, std::size_t count, std::uint8_t key);
