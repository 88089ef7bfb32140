#include "program/PictureFit.h"

#include <gtest/gtest.h>

namespace {

struct PictureCase {
    const char* screen;
    QRectF area;
    QSizeF picture;
    QRectF expected;
};

// Areas from the explore layout: a landscape view in W*768/800 x H*512/600,
// an upright one in W/2 x H from x = W*104/800.
class PictureRectTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRectTest, FillsAtTheDesignedSizesAndKeepsItsShapeOnWideScreens)
{
    const PictureCase& c = GetParam();
    EXPECT_EQ(PictureRectIn(c.area, c.picture), c.expected) << c.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PictureRectTest,
    ::testing::Values(
        PictureCase{"800x600", {0, 0, 768, 512}, {768, 512}, {0, 0, 768, 512}},
        PictureCase{"1024x768", {0, 0, 983, 655}, {768, 512}, {0, 0, 983, 655}},
        // 1228/873 is 6.6% squarer than 3:2: the designed 5:4 screen still fills.
        PictureCase{"1280x1024", {0, 0, 1228, 873}, {768, 512}, {0, 0, 1228, 873}},
        PictureCase{"1280x1024 upright", {166, 0, 640, 1024}, {400, 600}, {166, 0, 640, 1024}},
        // 921 high: 921 * 1.5 = 1381.5 wide, (1843 - 1381.5) / 2 = 230.75 each side.
        PictureCase{"1920x1080", {0, 0, 1843, 921}, {768, 512}, {230.75, 0, 1381.5, 921}},
        // 1080 high: 720 wide, 249 + (960 - 720) / 2 = 369.
        PictureCase{"1920x1080 upright", {249, 0, 960, 1080}, {400, 600}, {369, 0, 720, 1080}},
        // 1228 high: 1842 wide, (2457 - 1842) / 2 = 307.5.
        PictureCase{"2560x1440", {0, 0, 2457, 1228}, {768, 512}, {307.5, 0, 1842, 1228}}));

} // namespace
