/*
 * Checks that DescrambledTile, given a bitmap file's path and a key text, returns the descrambled
 * tile the in-memory DescrambleBitmap would produce. WriteBitmap and Blank make the file each test
 * reads: a serialized bitmap written under a temporary directory.
 */
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/DescrambledTile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string WriteBitmap(const TempDir& dir, const BmpImage& image)
{
    dir.Write("000.bmp", SerializeBmp(image));
    return (dir.Path() / "000.bmp").string();
}

BmpImage Blank(int width, int height, int bits)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    // Only 8-bit images get a palette: 256 entries of 4 bytes each, all zero.
    if (bits == 8)
        image.palette.assign(256 * 4, 0);
    // Sized by stride, so each row carries its padding as the file would.
    image.pixels.assign(image.Stride() * static_cast<size_t>(height), 0);
    return image;
}

// Worked from the register: "422." gives key 0xB4 for 62 bytes, then 0x3E.
TEST(DescrambledTile, EightBitTilesStayIndexedAndDescrambleFromTheTopRow)
{
    TempDir dir;
    const QImage tile = DescrambledTile(WriteBitmap(dir, Blank(16, 8, 8)), "422.");
    ASSERT_EQ(tile.format(), QImage::Format_Indexed8);
    ASSERT_EQ(tile.size(), QSize(16, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(tile.constScanLine(y)[x], y * 16 + x < 62 ? 0xB4 : 0x3E) << x << "," << y;
}

// The map and the data set check must see the same tile.
TEST(DescrambledTile, AgreesWithTheToolsReader)
{
    for (int bits : {8, 24}) {
        BmpImage image = Blank(20, 6, bits);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = static_cast<std::uint8_t>(i * 37);
        TempDir dir;
        const QImage tile = DescrambledTile(WriteBitmap(dir, image), "131.");
        // The reference is the same image descrambled in memory, after its unscrambled form has
        // been written to the file.
        DescrambleBitmap(image.Rows(), "131.");
        const BitmapRows rows = image.Rows();
        ASSERT_EQ(tile.size(), QSize(20, 6)) << bits;
        for (int y = 0; y < 6; ++y)
            ASSERT_EQ(std::memcmp(tile.constScanLine(y), rows.bits + y * rows.bytesPerLine, 20 * bits / 8), 0)
                << bits << " bits, row " << y;
    }
}

} // namespace
