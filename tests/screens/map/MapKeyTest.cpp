/*
 * Tests the key shown under the map. It checks the key's geometry and mile scale at two screen
 * sizes, and a metre scale read from a data set's scale file. It also checks how MapScaleBar picks
 * a segment length and unit from the metres per map pixel, and that the key names the place the
 * map moves to.
 */
#include "data/MapScale.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "support/ProgramFixture.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// One screen size, with the key geometry, segment count and scale start x expected for it.
struct KeyCase {
    int W, H;
    QRect geometry;
    int segments;
    int start;
};

class MapKeyLayout : public ProgramFixture, public ::testing::WithParamInterface<KeyCase> {};

// Top H x 512 / 600, left W x 104 / 800, W / 2 wide; (w - 20) / 73 segments
// of 73 pixels, centred from (w - 73 n) / 2.
TEST_P(MapKeyLayout, LiesUnderTheMapWithItsScale)
{
    const KeyCase& c = GetParam();
    SetMachineFactsOverride(GoodMachine(c.W, c.H));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    MapKey->MapKeySetUp();
    EXPECT_EQ(MapKey->geometry(), c.geometry);
    EXPECT_EQ(MapKey->ScaleSegments(), c.segments);
    EXPECT_EQ(MapKey->ScaleStart(), c.start);
    // The first segment is outlined, the second filled.
    EXPECT_EQ(MapKey->MileScale().pixelColor(c.start + 73 + 36, 5), QColor(Qt::white));
    EXPECT_EQ(MapKey->MileScale().pixelColor(c.start + 36, 5), QColor(0, 40, 64));
}

// At 1024 x 768, the top is 768 x 512 / 600 = 655, the left is 1024 x 104 / 800 = 133, and (512 -
// 20) / 73 = 6 segments start at (512 - 438) / 2 = 37.
INSTANTIATE_TEST_SUITE_P(Screens, MapKeyLayout,
                         ::testing::Values(KeyCase{800, 600, {104, 512, 400, 88}, 5, 17},
                                           KeyCase{1024, 768, {133, 655, 512, 113}, 6, 37}));

using MapKeyTest = ProgramFixture;

// A data set at 1.25 m a map pixel: 50 m would take 40 pixels, 100 m take
// 80, the shortest round distance of 60 pixels or more. At 800 x 600 the
// 400-pixel key holds (400 - 20) / 80 = 4 of them, from (400 - 320) / 2 = 40.
TEST_F(MapKeyTest, ADataSetsOwnScaleCountsMetres)
{
    // The scale file has to be written before StartProgram, which reads it when the program
    // starts.
    data.Write(MapScaleFileName, std::string("1.25\n"));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    MapKey->MapKeySetUp();
    EXPECT_EQ(MapKey->findChild<QLabel*>("MilesTitle")->text(), "Metres");
    EXPECT_EQ(MapKey->ScaleSegments(), 4);
    EXPECT_EQ(MapKey->ScaleStart(), 40);
    // 40 + 80 + 40 is the middle of the second 80-pixel segment.
    EXPECT_EQ(MapKey->MileScale().pixelColor(40 + 80 + 40, 5), QColor(Qt::white));
    EXPECT_EQ(MapKey->MileScale().pixelColor(40 + 40, 5), QColor(0, 40, 64));
}

TEST(MapScaleBar, RoundDistancesOfSixtyPixelsOrMore)
{
    struct Case {
        double metresPerPixel;
        ScaleBar bar;
    };
    // A scale of 0 gives the 73-pixel, 10-mile default. At 220.46 m a pixel, 10 km would take only
    // 45 pixels, so 20 km is used, at 20000 / 220.46 = 90.7, rounded to 91.
    const Case cases[] = {
        {0, {73, 10, "Miles"}},        {1, {100, 100, "Metres"}},   {1.25, {80, 100, "Metres"}},
        {20, {100, 2, "Kilometres"}}, {220.46, {91, 20, "Kilometres"}}, {0.5, {100, 50, "Metres"}},
    };
    for (const auto& c : cases) {
        Tables.MetresPerMapPixel = c.metresPerPixel;
        const ScaleBar bar = MapScaleBar();
        EXPECT_EQ(bar.segmentPixels, c.bar.segmentPixels) << c.metresPerPixel;
        EXPECT_EQ(bar.segmentValue, c.bar.segmentValue) << c.metresPerPixel;
        EXPECT_STREQ(bar.unit, c.bar.unit) << c.metresPerPixel;
    }
    // Setting the scale back to 0 restores the miles scale for later tests, because Tables is
    // shared.
    Tables.MetresPerMapPixel = 0;
}

TEST_F(MapKeyTest, NamesThePlaceTheMapMovesTo)
{
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    // The map is set up before the key, ahead of the move that the key reports.
    MapWin->MapSetUp();
    MapKey->MapKeySetUp();
    MapWin->MoveMapTo(FindPlaceByName("Place07"));
    EXPECT_EQ(MapKey->Placename()->toPlainText(), "Now at: Place07");
    EXPECT_EQ(MapKey->PlacenameHeight(), 38);
    EXPECT_EQ(MapKey->Placename()->height(), 38 * 2 / 3);
}

} // namespace
