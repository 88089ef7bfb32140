#include "pictures/DescrambleBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Bitmap {
    Bitmap(int width, int height, int bits, size_t stride)
        : stride(stride), bytes(stride * static_cast<size_t>(height), 0),
          rows{bytes.data(), width, height, bits, static_cast<std::ptrdiff_t>(stride), stride}
    {
    }
    std::uint8_t At(int row, size_t column) const { return bytes[static_cast<size_t>(row) * stride + column]; }
    size_t stride;
    std::vector<std::uint8_t> bytes;
    BitmapRows rows;
};

// Worked from the register: "422." gives key 0xB4 for 62 bytes, then 0x3E
// for 7562; "000." gives 0x90 for 17100 bytes, as a 1-bit key 0xFF for 716.

TEST(DescrambleBitmap, EightBitRowsRunThroughTheKeysRowAfterRow)
{
    Bitmap b(16, 8, 8, 16);
    DescrambleBitmap(b.rows, "422.");
    for (size_t i = 0; i < b.bytes.size(); ++i)
        ASSERT_EQ(b.bytes[i], i < 62 ? 0xB4 : 0x3E) << i;
}

TEST(DescrambleBitmap, IsItsOwnInverse)
{
    Bitmap b(16, 8, 8, 16);
    for (size_t i = 0; i < b.bytes.size(); ++i)
        b.bytes[i] = static_cast<std::uint8_t>(i * 7);
    const auto original = b.bytes;
    DescrambleBitmap(b.rows, "307.");
    EXPECT_NE(b.bytes, original);
    DescrambleBitmap(b.rows, "307.");
    EXPECT_EQ(b.bytes, original);
}

TEST(DescrambleBitmap, MonoRowsUseWidthOverEightBytesAndBlackOrWhiteKeys)
{
    Bitmap b(100, 3, 1, 16);
    DescrambleBitmap(b.rows, "000.");
    for (int row = 0; row < 3; ++row)
        for (size_t i = 0; i < 16; ++i)
            ASSERT_EQ(b.At(row, i), i < 12 ? 0xFF : 0x00) << row << "," << i;
}

TEST(DescrambleBitmap, TwentyFourBitRowsHaveOnlyTheirFirstWidthBytesProcessed)
{
    Bitmap b(4, 2, 24, 12);
    DescrambleBitmap(b.rows, "000.");
    for (int row = 0; row < 2; ++row)
        for (size_t i = 0; i < 12; ++i)
            ASSERT_EQ(b.At(row, i), i < 4 ? 0x90 : 0x00) << row << "," << i;
}

TEST(DescrambleBitmap, NeverWritesPastAShortRow)
{
    // Four bits per pixel: a 16-pixel row holds only 8 bytes.
    Bitmap b(16, 2, 4, 8);
    b.rows.rowBytes = 8;
    DescrambleBitmap(b.rows, "000.");
    for (size_t i = 0; i < b.bytes.size(); ++i)
        ASSERT_EQ(b.bytes[i], 0x90) << i;
}

TEST(DescrambleBitmap, BottomUpRowsStartAtTheTopRow)
{
    // Rows stored bottom row first: row 0 of the picture is the last in memory.
    std::vector<std::uint8_t> bytes(16 * 8, 0);
    BitmapRows rows{bytes.data() + 7 * 16, 16, 8, 8, -16, 16};
    DescrambleBitmap(rows, "422.");
    // The first 62 bytes of the picture are rows 0-2 and 14 bytes of row 3.
    for (int row = 0; row < 8; ++row)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(bytes[static_cast<size_t>((7 - row) * 16 + i)], row * 16 + i < 62 ? 0xB4 : 0x3E);
}

} // namespace
