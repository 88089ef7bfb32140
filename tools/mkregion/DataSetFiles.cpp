/*
 * Turns pixel data into the files of a data set, all written through WriteDataFile, which creates
 * missing folders and throws RegionError when the stream cannot be flushed. Photographs are
 * encoded as JPEG at one fixed quality, and the encoded bytes are then run through JpegKeyRuns,
 * driven by a KeyStream seeded from the given key text. The map is cut into MapTileColumns by
 * MapTileRows 8-bit BMP tiles sharing one palette. Each tile's rows go through DescrambleBitmap
 * with that tile's own key text before the tile is serialized.
 */
#include "DataSetFiles.h"

#include "data/TableFileWriter.h"
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/JpegEncode.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Every JPEG made in this file is encoded at this quality.
constexpr int JpegQuality = 88;

// Takes the bytes by value so the encoder's buffer is changed in place and handed back. A fresh
// KeyStream per call means each file's runs depend only on its own key text.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes, const std::string& keyText)
{
    KeyStream keys;
    keys.SeedFromText(keyText);
    JpegKeyRuns(keys).Apply(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

void WriteDataFile(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    // The error_code overload keeps a folder failure from throwing here; it surfaces instead as
    // the failed flush below.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush reports failure if opening or any earlier write failed, so this one check covers
    // all of them.
    if (!out.flush())
        throw RegionError("cannot write " + file.string());
}

void WriteDataText(const fs::path& file, const std::string& text)
{
    WriteDataFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ScrambledJpeg(const std::uint8_t* rgb, int width, int height, const std::string& keyText)
{
    // The raw buffer must be tightly packed RGB; for example, 768 pixels wide gives a stride of
    // 2304 bytes.
    return Scrambled(EncodeRgbJpeg(rgb, width, height, static_cast<std::size_t>(width) * 3, JpegQuality), keyText);
}

std::vector<std::uint8_t> ScrambledJpeg(const QImage& image, const std::string& keyText)
{
    // The conversion gives 3 bytes per pixel, but QImage may pad each row, so bytesPerLine is
    // passed as the stride rather than width times 3.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return Scrambled(EncodeRgbJpeg(rgb.constBits(), rgb.width(), rgb.height(),
                                   static_cast<std::size_t>(rgb.bytesPerLine()), JpegQuality),
                     keyText);
}

void WriteMapTiles(const fs::path& out, const IndexedImage& map)
{
    std::vector<std::uint8_t> palette;
    // BMP palette entries are stored blue, green, red, then a reserved zero byte.
    for (QRgb c : map.palette)
        palette.insert(palette.end(), {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                                       static_cast<std::uint8_t>(qRed(c)), 0});
    for (int c = 0; c < MapTileColumns; ++c) {
        for (int r = 0; r < MapTileRows; ++r) {
            BmpImage tile;
            tile.width = MapTileWidth;
            tile.height = MapTileHeight;
            tile.bitsPerPixel = 8;
            tile.palette = palette;
            // Zero-filling the buffer first gives each row's padding bytes a fixed value.
            tile.pixels.assign(tile.Stride() * MapTileHeight, 0);
            BitmapRows rows = tile.Rows();
            for (int y = 0; y < MapTileHeight; ++y)
                for (int x = 0; x < MapTileWidth; ++x) {
                    const int mx = c * MapTileWidth + x, my = r * MapTileHeight + y;
                    // Pixels beyond the map's own edge take palette index 0, so a map smaller than
                    // the tile grid still fills every tile.
                    const bool inside = mx < map.width && my < map.height;
                    rows.bits[y * rows.bytesPerLine + x] =
                        inside ? map.indices[static_cast<size_t>(my) * map.width + mx] : 0;
                }
            // The rows are transformed with the tile's key text before serializing, so the stored
            // file holds them in that changed form.
            DescrambleBitmap(rows, TileKeyText(c, r));
            WriteDataFile(ResolveRelative(out, TileName(c, r)), SerializeBmp(tile));
        }
    }
}
