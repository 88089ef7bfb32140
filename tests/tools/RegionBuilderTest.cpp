// Builds a small region with mkregion and reads it back as the program does.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The fixture: 24 places named A... to Y... in a 4 x 6 grid 100 map pixels
// apart, row by row from (200, 200); so place i is column i % 4, row i / 4.
// The build makes its data set in FIXTURE_DATA_DIR.
class RegionBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataDir(FIXTURE_DATA_DIR);
        ASSERT_EQ(LoadTableFile(), TableLoadResult::Ok);
        ExploreWithinSet = false;
    }
    void TearDown() override { FreeTables(); }
};

TEST_F(RegionBuilderTest, TablesHoldTheDescribedRegion)
{
    EXPECT_EQ(Tables.PlaceCount, 24);
    EXPECT_EQ(Tables.ViewCount, 50);
    EXPECT_EQ(Tables.HeaderText, "Fixture region");
    EXPECT_EQ(Tables.ExtraText, "Fixture line\n");
    EXPECT_EQ(Tables.PendingStartPlace, "Hobb\n");
    std::vector<std::string> names;
    FillPlaceNames(names);
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "Abbotsey");
    EXPECT_EQ(names.back(), "Yarl");
    EXPECT_EQ(FindPlaceByName("hobb"), 7);
    EXPECT_EQ(ViewHeaderText(PlaceAt(7).FirstView), "Hobb, View 0");
}

TEST_F(RegionBuilderTest, StepsFollowTheGrid)
{
    // Place 5 is column 1, row 1.
    EXPECT_EQ(StepNorth(5), 1);
    EXPECT_EQ(StepSouth(5), 9);
    EXPECT_EQ(StepEast(5), 6);
    EXPECT_EQ(StepWest(5), 4);
    EXPECT_EQ(NearestPlace(310, 290, 20), 5);
    EXPECT_EQ(PlaceAt(0).NeighbourFlags & 0x0F, NeighbourSouth | NeighbourEast);
}

TEST_F(RegionBuilderTest, FoundSetsAndPathsFollowTheDescription)
{
    std::string t1 = "ferry", t2, t3, t4;
    EXPECT_EQ(FindText(t1, t2, t3, t4, false, false, false), 1);
    EXPECT_TRUE(IsInFoundSet(7));
    EXPECT_EQ(FindCategories(CoastViewBit, 0), 5);
    // Years are 1500 + 10 i + k: place 3's views are 1530 and 1531.
    EXPECT_EQ(FindYears(1530, 1531), 1);
    EXPECT_TRUE(IsInFoundSet(3));
    // Codes count views in description order from 1000: Hobb's views are
    // numbers 16 and 17, with 3 + 3 + 5 x 2 views before them.
    EXPECT_EQ(ViewPicturePath(PlaceAt(7).FirstView + 1), "1\\10\\P017.JPG");
    EXPECT_TRUE(ViewAt(PlaceAt(7).FirstView + 1).CategoryMaskB & PortraitBit);
    EXPECT_TRUE(PlaceAt(9).ShowFlags & ShowPlaceBit);
    EXPECT_FALSE(PlaceAt(8).ShowFlags & ShowPlaceBit);
}

TEST_F(RegionBuilderTest, EveryFileOfTheDataSetChecksOut)
{
    const std::string command = std::string(ATTABLES_PATH) + " " + FIXTURE_DATA_DIR + " check > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(RegionBuilderTest, SameDescriptionGivesTheSameBytes)
{
    TempDir again;
    const std::string command =
        std::string(MKREGION_PATH) + " " + FIXTURE_DIR + " " + again.Path().string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path built = FIXTURE_DATA_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file())
            continue;
        const auto relative = std::filesystem::relative(entry.path(), built);
        std::ifstream a(entry.path(), std::ios::binary), b(again.Path() / relative, std::ios::binary);
        ASSERT_TRUE(b) << relative;
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}))
            << relative;
    }
}

} // namespace
