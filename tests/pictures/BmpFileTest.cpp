#include "pictures/BmpFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 4 x 2 bottom-up 8-bit bitmap with two colours: 14 + 40 bytes of
// headers, 8 of palette from byte 54, 8 of pixels from byte 62.
std::vector<std::uint8_t> SmallBitmap()
{
    BmpImage image;
    image.width = 4;
    image.height = 2;
    image.bitsPerPixel = 8;
    image.palette = {0, 0, 0, 0, 255, 255, 255, 0};
    image.pixels = {0, 1, 0, 1, 1, 1, 0, 0};
    return SerializeBmp(image);
}

void Put(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ParseBmp, ReadsWhatItWrites)
{
    const auto image = ParseBmp(SmallBitmap());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->palette.size(), 8u);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1, 0, 0}));
}

// Headers the map window's bitmap loader refuses or reads otherwise, so
// that a tile the data set check passes is a tile the map shows.
TEST(ParseBmp, RefusesHeadersTheMapReadsOtherwise)
{
    struct Damage {
        const char* what;
        size_t at;
        std::uint32_t value;
        int width;
    };
    const Damage damages[] = {
        {"two planes", 26, 2, 2},
        {"a palette of 257 colours", 46, 257, 4},
        {"a 41-byte information header", 14, 41, 4},
        {"a 12-byte information header", 14, 12, 4},
        {"pixels said to start inside the palette", 10, 61, 4},
        {"pixels said to start inside the headers", 10, 20, 4},
        // Three colours declared: the pixels would start at byte 66.
        {"pixels inside the declared palette", 46, 3, 4},
    };
    for (const Damage& damage : damages) {
        auto bytes = SmallBitmap();
        Put(bytes, damage.at, damage.value, damage.width);
        EXPECT_FALSE(ParseBmp(bytes)) << damage.what;
    }
}

TEST(ParseBmp, KeepsHeadersTheMapReadsAlike)
{
    auto later = SmallBitmap();
    // Pixels after a gap: the offset holds.
    later.insert(later.begin() + 62, {9, 9, 9, 9});
    Put(later, 10, 66, 4);
    const auto image = ParseBmp(later);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1, 0, 0}));

    // No colour count: the full 256 entries of an 8-bit palette, which this
    // small file does not hold.
    auto uncounted = SmallBitmap();
    Put(uncounted, 46, 0, 4);
    EXPECT_FALSE(ParseBmp(uncounted));
}

} // namespace
