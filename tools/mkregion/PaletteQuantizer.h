#pragma once
// Reduces the map to the 256 colours of its 8-bit tiles, keeping the dot
// colour exact and reserved for the dots.
#include <QImage>
#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;          // 256 entries
    std::vector<std::uint8_t> indices;  // width * height, top row first
};

// Pixels within 15 of reservedColour in every channel take its entry (the
// last); no other pixel does.
IndexedImage Quantize(const QImage& image, QRgb reservedColour);
