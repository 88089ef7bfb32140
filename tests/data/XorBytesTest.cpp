#include "data/XorBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every length round the lane widths, from an odd address, leaves the bytes
// either side alone.
TEST(XorBytes, XorsExactlyTheGivenBytes)
{
    for (size_t length : {0, 1, 15, 16, 17, 63, 64, 65, 130, 1000}) {
        std::vector<std::uint8_t> bytes(length + 2);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        XorBytes(bytes.data() + 1, length, 0x3C);
        EXPECT_EQ(bytes.front(), 0) << length;
        EXPECT_EQ(bytes.back(), static_cast<std::uint8_t>((length + 1) * 7)) << length;
        for (size_t i = 1; i <= length; ++i)
            ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7) ^ 0x3C) << length << " at " << i;
    }
}

} // namespace
