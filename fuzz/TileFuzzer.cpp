// A map tile through both bitmap loaders and the descrambling: the
// window system's, as the map window draws tiles, and the plain one the
// data set tools use.
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path tilePath;

void RemoveTile()
{
    std::error_code ignored;
    std::filesystem::remove(tilePath, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tilePath = std::filesystem::temp_directory_path() / ("armtour-tile-fuzz-" + std::to_string(getpid()) + ".bmp");
    std::atexit(RemoveTile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string key = TileKeyText(0, 0);
    auto image = ParseBmp(std::vector<std::uint8_t>(data, data + size));
    if (image)
        DescrambleBitmap(image->Rows(), key);
    std::ofstream(tilePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const QImage tile = DescrambledTile(tilePath.string(), key);
    if (image) {
        if (tile.isNull() || tile.width() != image->width || tile.height() != image->height) {
            std::fprintf(stderr, "tools read %d x %d x %d, the map window %d x %d (%d)\n", image->width, image->height, image->bitsPerPixel, tile.width(), tile.height(), tile.isNull());
            std::abort();
        }
        const BitmapRows rows = image->Rows();
        const size_t bytes = static_cast<size_t>(image->width) * image->bitsPerPixel / 8;
        for (int y = 0; y < image->height && image->bitsPerPixel != 1; ++y)
            if (std::memcmp(rows.bits + y * rows.bytesPerLine, tile.constScanLine(y), bytes) != 0) {
                std::fprintf(stderr, "row %d differs, %d bits, format %d\n", y, image->bitsPerPixel, int(tile.format()));
                std::abort();
            }
    }
    return 0;
}
