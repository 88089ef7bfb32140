#include "pictures/ScramblingSource.h"
#include "support/JpegFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ScramblingSourceTest : public ::testing::Test {
protected:
    DecodedJpeg WriteAndDecode(const std::vector<std::uint8_t>& scrambled, const std::string& key)
    {
        dir.Write("P012.JPG", scrambled);
        return DecodeScrambledJpegFile((dir.Path() / "P012.JPG").string(), key);
    }
    TempDir dir;
};

TEST_F(ScramblingSourceTest, DecodesToTheSamePixelsAsThePlainFile)
{
    // "Tolu" changes key every few hundred bytes; "P012" keeps one key
    // because its run counter starts below zero. The largest marker a JPEG
    // holds, after the 24 bytes before its payload, makes the decoder skip
    // past the end of the first buffer, the key runs carrying across fills.
    static_assert(ScramblingBufferSize < 24 + 65533, "the marker must outrun the buffer");
    for (const char* key : {"Tolu", "P012"}) {
        for (int marker : {0, 10000, 65533}) {
            const auto plain = EncodeTestJpeg(96, 64, marker);
            const DecodedJpeg expected = DecodePlainJpeg(plain);
            ASSERT_TRUE(expected.ok);
            const DecodedJpeg decoded = WriteAndDecode(ScrambleJpeg(plain, key), key);
            ASSERT_TRUE(decoded.ok) << key;
            EXPECT_EQ(decoded.width, 96);
            EXPECT_EQ(decoded.height, 64);
            EXPECT_EQ(decoded.warnings, 0);
            EXPECT_EQ(decoded.rgb, expected.rgb) << key << " marker " << marker;
        }
    }
}

TEST_F(ScramblingSourceTest, WrongKeyDoesNotDecode)
{
    const auto plain = EncodeTestJpeg(96, 64);
    const DecodedJpeg decoded = WriteAndDecode(ScrambleJpeg(plain, "Tolu"), "Tolx");
    EXPECT_FALSE(decoded.ok && decoded.rgb == DecodePlainJpeg(plain).rgb);
}

TEST_F(ScramblingSourceTest, TruncatedFileEndsWithAnEndMarkerAndAWarning)
{
    auto scrambled = ScrambleJpeg(EncodeTestJpeg(96, 64), "Tolu");
    scrambled.resize(scrambled.size() / 2);
    const DecodedJpeg decoded = WriteAndDecode(scrambled, "Tolu");
    ASSERT_TRUE(decoded.ok);
    EXPECT_GT(decoded.warnings, 0);
    EXPECT_EQ(decoded.height, 64);
}

TEST_F(ScramblingSourceTest, EmptyFileFails)
{
    EXPECT_FALSE(WriteAndDecode({}, "Tolu").ok);
}

} // namespace
