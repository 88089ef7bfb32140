// What the demo region must offer, so that every feature has something to show.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "data/TimelinePeriods.h"
#include "data/TourTopics.h"
#include "platform/DataFiles.h"
#include "support/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test loads the demo data set's table file from DEMO_DATA_DIR into the global tables and
// frees it afterwards.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataDir(DEMO_DATA_DIR);
        ASSERT_EQ(LoadTableFile(), TableLoadResult::Ok);
    }
    void TearDown() override { FreeTables(); }
};

TEST_F(DemoDataTest, RegionHasItsPlacesAroundTheStartPoint)
{
    EXPECT_GE(Tables.PlaceCount, 60);
    EXPECT_GE(Tables.ViewCount, 200);
    EXPECT_EQ(Tables.MapWidth, 3072);
    EXPECT_EQ(Tables.MapHeight, 4864);
    // At least one place lies within 150 map pixels of (1934, 1942).
    EXPECT_NE(NearestPlace(1934, 1942, 150), -1);
    EXPECT_FALSE(Tables.ExtraText.empty());
    EXPECT_TRUE(Tables.PendingStartPlace.empty());
}

TEST_F(DemoDataTest, PlacesSpreadOverMostOfTheMap)
{
    // The bounds start inverted, so the first place sets all four of them.
    int west = Tables.MapWidth, east = 0, north = Tables.MapHeight, south = 0;
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        west = std::min<int>(west, PlaceAt(p).X);
        east = std::max<int>(east, PlaceAt(p).X);
        north = std::min<int>(north, PlaceAt(p).Y);
        south = std::max<int>(south, PlaceAt(p).Y);
    }
    EXPECT_GT(east - west, Tables.MapWidth / 2);
    EXPECT_GT(south - north, Tables.MapHeight / 2);
}

// Most of the mini map is the coloured region; the grey outside remains.
TEST_F(DemoDataTest, MiniMapShowsMostlyColour)
{
    const DecodedJpeg mini = DecodeScrambledJpegFile(std::string(DEMO_DATA_DIR) + "/Tolulu.jpg", "Tolu");
    ASSERT_TRUE(mini.ok);
    int coloured = 0;
    const int pixels = mini.width * mini.height;
    for (int i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &mini.rgb[static_cast<size_t>(i) * 3];
        // A pixel counts as coloured when its largest and smallest channels differ by more than
        // 24; grey pixels have nearly equal channels.
        coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 24 ? 1 : 0;
    }
    // Colour must cover more than half of the mini map but less than 90%, so some grey outside the
    // region is still there.
    EXPECT_GT(coloured, pixels / 2);
    EXPECT_LT(coloured, pixels * 9 / 10);
}

TEST_F(DemoDataTest, EveryEnabledTourFindsPlacesAndNoDisabledOneDoes)
{
    for (const TourTopic& topic : TourTopics) {
        // Each tour topic's masks are run as a category search. Enabled topics must find something
        // and disabled ones nothing.
        const int found = FindCategories(topic.maskA, topic.maskB);
        if (topic.enabled)
            EXPECT_GT(found, 0) << topic.title;
        else
            EXPECT_EQ(found, 0) << topic.title;
    }
}

TEST_F(DemoDataTest, EveryTimelinePeriodHasViews)
{
    for (int i = 0; i < TimelinePeriodCount; ++i)
        EXPECT_GT(FindYears(i == 0 ? -32768 : PeriodStarts[i], PeriodStarts[i + 1] - 1), 0) << "period " << i + 1;
}

TEST_F(DemoDataTest, ViewsVaryInShapeShowAndNumber)
{
    int portrait = 0, shown = 0, mostViews = 0, showPlaces = 0;
    for (int v = 0; v < Tables.ViewCount; ++v) {
        portrait += (ViewAt(v).CategoryMaskB & PortraitBit) ? 1 : 0;
        shown += (ViewAt(v).CategoryMaskB & ShowViewBit) ? 1 : 0;
    }
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        // A place's view count is the span from its first view up to EndOfPlaceViews.
        mostViews = std::max(mostViews, EndOfPlaceViews(p) - PlaceAt(p).FirstView);
        showPlaces += (PlaceAt(p).ShowFlags & ShowPlaceBit) ? 1 : 0;
    }
    EXPECT_GE(portrait, 3);
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, Tables.ViewCount / 2);
    EXPECT_GT(showPlaces, 5);
    EXPECT_LT(showPlaces, Tables.PlaceCount);
    EXPECT_GT(mostViews, 24) << "one place needs more tabs than the strip shows";
}

TEST_F(DemoDataTest, CaptionsNameOtherPlaces)
{
    std::vector<std::string> names;
    FillPlaceNames(names);
    int linking = 0;
    for (int v = 0; v < Tables.ViewCount; ++v)
        for (const auto& name : names)
            if (name != PlaceName(ViewAt(v).PlaceIndex) && ViewCaption(v).find(name) != std::string_view::npos) {
                ++linking;
                break;
            }
    EXPECT_GT(linking, 15);
}

} // namespace
