// A map tile through both bitmap loaders and the descrambling: the
// window system's, as the map window draws tiles, and the plain one the
// data set tools use. What the tools read, the map must read alike.
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

[[noreturn]] void Disagree(const char* what, int row = -1)
{
    std::fprintf(stderr, "The tools and the map read the tile differently: %s %d\n", what, row);
    std::abort();
}

// Same size, and for 8 and 24 bits the same descrambled bytes (the map's
// loader may swap the two colours of a 1-bit tile, bits and palette both).
void CompareTiles(BmpImage& tools, const QImage& map)
{
    if (map.isNull())
        Disagree("the map cannot read it");
    if (map.width() != tools.width || map.height() != tools.height)
        Disagree("sizes differ");
    if (tools.bitsPerPixel == 1)
        return;
    const BitmapRows rows = tools.Rows();
    const size_t bytes = static_cast<size_t>(tools.width) * static_cast<size_t>(tools.bitsPerPixel / 8);
    for (int y = 0; y < tools.height; ++y)
        if (std::memcmp(rows.bits + y * rows.bytesPerLine, map.constScanLine(y), bytes) != 0)
            Disagree("pixels differ in row", y);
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
    auto tools = ParseBmp(std::vector<std::uint8_t>(data, data + size));
    if (tools)
        DescrambleBitmap(tools->Rows(), key);
    std::ofstream(tilePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const QImage map = DescrambledTile(tilePath.string(), key);
    if (tools)
        CompareTiles(*tools, map);
    return 0;
}
