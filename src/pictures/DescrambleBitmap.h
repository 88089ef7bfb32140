#pragma once
// Map tiles are bitmaps whose rows are XORed with a key stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

// A bitmap's pixel rows, row 0 at the top.
struct BitmapRows {
    std::uint8_t* bits;
    int width;
    int height;
    int bitsPerPixel;
    std::ptrdiff_t bytesPerLine; // distance from one row to the next
    std::size_t rowBytes;        // usable bytes in each row
};

// Descrambles (or scrambles: XOR is its own inverse) the bitmap in place.
// For 8 bits per pixel every pixel byte is processed; for 24 bits only the
// first width bytes of each row; for 1 bit width / 8 bytes with key bytes
// 0x00 or 0xFF. Never touches more than rowBytes of a row.
void DescrambleBitmap(const BitmapRows& bitmap, std::string_view keyText);
