#include "pictures/BmpFile.h"
#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"
#include "pictures/MapTilePreload.h"
#include "platform/DataFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An 8-bit tile whose every byte tells its column and row apart from the
// others', so a tile handed out for the wrong place shows.
std::vector<std::uint8_t> TileFile(int column, int row)
{
    BmpImage image;
    image.width = 16;
    image.height = 4;
    image.bitsPerPixel = 8;
    image.palette.assign(256 * 4, 0);
    image.pixels.assign(image.Stride() * 4, static_cast<std::uint8_t>(column * 20 + row));
    return SerializeBmp(image);
}

bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0)
            return false;
    return true;
}

class MapTilePreloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every tile but (5, 18), the last.
        for (int c = 0; c < MapTileColumns; ++c)
            for (int r = 0; r < MapTileRows; ++r)
                if (c != 5 || r != 18) {
                    std::string name = TileName(c, r);
                    name[3] = '/';
                    data.Write(name, TileFile(c, r));
                }
        SetDataDir(data.Path());
    }

    QImage ReadInLine(int column, int row)
    {
        return DescrambledTile(DataFilePath(TileName(column, row)).string(), TileKeyText(column, row));
    }

    TempDir data;
};

TEST_F(MapTilePreloadTest, EachTileIsTheOneReadInLine)
{
    MapTilePreload preload;
    preload.Start();
    for (const auto& [c, r] : {std::pair{0, 0}, {1, 2}, {2, 1}, {3, 17}, {5, 0}, {0, 18}}) {
        const QImage expected = ReadInLine(c, r);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(SamePixels(preload.Take(c, r), expected)) << c << "," << r;
    }
}

TEST_F(MapTilePreloadTest, MissingTakenOrNeverStartedGiveNothing)
{
    MapTilePreload preload;
    EXPECT_TRUE(preload.Take(0, 0).isNull()); // not started
    preload.Start();
    EXPECT_TRUE(preload.Take(5, 18).isNull()); // no such file
    EXPECT_FALSE(preload.Take(1, 1).isNull());
    EXPECT_TRUE(preload.Take(1, 1).isNull()); // taken before
    EXPECT_TRUE(preload.Take(MapTileColumns, 0).isNull());
    EXPECT_TRUE(preload.Take(0, -1).isNull());
}

TEST_F(MapTilePreloadTest, EndsWhileStillReading)
{
    // The destructor waits for the thread instead of leaving it to write
    // into freed memory.
    for (int i = 0; i < 3; ++i) {
        MapTilePreload preload;
        preload.Start();
    }
}

} // namespace
