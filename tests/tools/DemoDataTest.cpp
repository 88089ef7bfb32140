// What the demo region must offer, so that every feature has something to show.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "data/TimelinePeriods.h"
#include "data/TourTopics.h"
#include "platform/DataFiles.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(Tables.PlaceCount, 26);
    EXPECT_GE(Tables.ViewCount, 60);
    EXPECT_EQ(Tables.MapWidth, 3072);
    EXPECT_EQ(Tables.MapHeight, 4864);
    EXPECT_NE(NearestPlace(1476, 2510, 150), -1);
    EXPECT_FALSE(Tables.ExtraText.empty());
    EXPECT_TRUE(Tables.PendingStartPlace.empty());
}

TEST_F(DemoDataTest, EveryEnabledTourFindsPlacesAndNoDisabledOneDoes)
{
    for (const TourTopic& topic : TourTopics) {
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
