#include "data/PlaceQueries.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "support/ProgramFixture.h"

#include <QPlainTextEdit>

namespace {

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

INSTANTIATE_TEST_SUITE_P(Screens, MapKeyLayout,
                         ::testing::Values(KeyCase{800, 600, {104, 512, 400, 88}, 5, 17},
                                           KeyCase{1024, 768, {133, 655, 512, 113}, 6, 37}));

using MapKeyTest = ProgramFixture;

TEST_F(MapKeyTest, NamesThePlaceTheMapMovesTo)
{
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    MapWin->MapSetUp();
    MapKey->MapKeySetUp();
    MapWin->MoveMapTo(FindPlaceByName("Place07"));
    EXPECT_EQ(MapKey->Placename()->toPlainText(), "Now at: Place07");
    EXPECT_EQ(MapKey->PlacenameHeight(), 38);
    EXPECT_EQ(MapKey->Placename()->height(), 38 * 2 / 3);
}

} // namespace
