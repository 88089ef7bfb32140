// A map tile through both bitmap loaders and the descrambling: the
// window system's, as the map window draws tiles, and the plain one the
// data set tools use.
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"

#include <cstdint>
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
    if (auto image = ParseBmp(std::vector<std::uint8_t>(data, data + size)))
        DescrambleBitmap(image->Rows(), key);
    std::ofstream(tilePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    DescrambledTile(tilePath.string(), key);
    return 0;
}
