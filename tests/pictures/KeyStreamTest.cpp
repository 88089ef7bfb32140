/*
 * Tests KeyStream's seeding from a text and its key bytes, and JpegKeyRuns, which consumes those
 * bytes as pairs of key and run length. A run of length n covers 2 * n bytes, and a negative
 * length makes one key last to the end.
 */
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Worked from the register's definition: "P012" packs to 0x50303132 and
// sixteen steps give 0xCAF3A86A.
TEST(KeyStream, SeedsAndYieldsKeyBytes)
{
    struct Vector {
        const char* text;
        std::uint32_t seeded;
        std::vector<int> bytes;
    };
    const Vector vectors[] = {
        {"P012", 0xCAF3A86A, {-113, -23, -17, 67, -4, -3}},
        {"Tolu", 0xA42F1C88, {7, 113, -110, 91, -21, 29}},
        {"\xff\x80" "ab", 0xA76AE3C8, {-115, -85, -94, 51, 89, -10}},
    };
    for (const auto& v : vectors) {
        KeyStream keys;
        keys.SeedFromText(v.text);
        // Compares only the low 32 bits of the state with the worked value.
        EXPECT_EQ(static_cast<std::uint32_t>(keys.State()), v.seeded) << v.text;
        std::vector<int> bytes;
        for (size_t i = 0; i < v.bytes.size(); ++i)
            bytes.push_back(keys.NextKeyByte());
        EXPECT_EQ(bytes, v.bytes) << v.text;
    }
}

TEST(KeyStream, ShortTextIsPaddedWithZeroBytes)
{
    KeyStream shortText, padded, again;
    shortText.SeedFromText("AB");
    // An explicit length is needed, as a plain literal would end at the first zero byte.
    padded.SeedFromText(std::string_view("AB\0\0", 4));
    again.SeedFromText("AB");
    EXPECT_EQ(shortText.State(), padded.State());
    EXPECT_EQ(shortText.State(), again.State());
    EXPECT_EQ(static_cast<std::uint32_t>(shortText.State()), 0x365783F0u);
}

// Scrambles a zero-filled buffer, so each output byte shows the key byte in force at that
// position.
std::vector<std::uint8_t> Scrambled(const char* key, size_t size)
{
    std::vector<std::uint8_t> bytes(size, 0);
    KeyStream keys;
    keys.SeedFromText(key);
    JpegKeyRuns runs(keys);
    runs.Apply(bytes.data(), bytes.size());
    return bytes;
}

TEST(JpegKeyRuns, EachRunUsesOneKeyByte)
{
    // "Tolu": key 7 for 2 x 113 bytes, then -110 (0x92) for 2 x 91, then -21 (0xEB).
    const auto bytes = Scrambled("Tolu", 500);
    // 226 bytes = 2 x 113: the first run length is doubled.
    for (size_t i = 0; i < 226; ++i)
        ASSERT_EQ(bytes[i], 0x07) << i;
    for (size_t i = 226; i < 408; ++i)
        ASSERT_EQ(bytes[i], 0x92) << i;
    EXPECT_EQ(bytes[408], 0xEB);
}

TEST(JpegKeyRuns, RunStartingBelowZeroNeverEnds)
{
    // "P012": key -113 (0x8F) with a run of 2 x -23: one key for the whole file.
    const auto bytes = Scrambled("P012", 70000);
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0x8F) << i;
}

TEST(JpegKeyRuns, CarriesTheRunAcrossCalls)
{
    std::vector<std::uint8_t> whole(1000, 0x55), pieces(1000, 0x55);
    KeyStream a, b;
    a.SeedFromText("Tolu");
    b.SeedFromText("Tolu");
    // Pieces of 77 bytes end mid-run (the run boundary 226 falls inside the piece at 154 to 231),
    // and the last piece holds 76 bytes, so the run's position must carry over between Apply
    // calls.
    JpegKeyRuns(a).Apply(whole.data(), whole.size());
    JpegKeyRuns split(b);
    for (size_t at = 0; at < pieces.size(); at += 77)
        split.Apply(pieces.data() + at, std::min<size_t>(77, pieces.size() - at));
    EXPECT_EQ(whole, pieces);
}

} // namespace
