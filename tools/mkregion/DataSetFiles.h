#pragma once
// Writing the files of a data set: plain files, scrambled photographs and
// the map's scrambled tiles.
#include "PaletteQuantizer.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Creates the file's folders; throws RegionError when it cannot write.
void WriteDataFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteDataText(const std::filesystem::path& file, const std::string& text);

// A baseline JPEG XORed with the key runs of the key text.
std::vector<std::uint8_t> ScrambledJpeg(const QImage& image, const std::string& keyText);
std::vector<std::uint8_t> ScrambledJpeg(const std::uint8_t* rgb, int width, int height, const std::string& keyText);

// The 6 x 19 tiles "000\crr.bmp" of the map, 8-bit, rows scrambled; the
// map's own size may be smaller than the tiles'.
void WriteMapTiles(const std::filesystem::path& out, const IndexedImage& map);
