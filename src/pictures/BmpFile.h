#pragma once
// Uncompressed BMP files (1, 8 and 24 bits per pixel) read and written
// without a window system, for the tools that scramble and check map tiles.
#include "pictures/DescrambleBitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BmpImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool bottomUp = true;                 // rows stored bottom row first
    std::vector<std::uint8_t> palette;    // 4 bytes per entry: blue, green, red, 0
    std::vector<std::uint8_t> pixels;     // rows as stored, each padded to 4 bytes

    std::size_t Stride() const { return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4; }
    // The rows with row 0 at the top of the picture.
    BitmapRows Rows();
};

// Nothing when the bytes are not an uncompressed 1, 8 or 24-bit BMP.
std::optional<BmpImage> ParseBmp(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> SerializeBmp(const BmpImage& image);
