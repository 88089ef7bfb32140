#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "support/TestRegion.h"

namespace {

// Pads a layout with places far to the south-east, so that it has the 20
// places a table needs; they come after the layout's own places.
std::vector<PlacePoint> WithFillers(std::vector<PlacePoint> points)
{
    for (int i = 0; points.size() < 20; ++i)
        points.push_back({1500 + 20 * i, 1800 + 5 * i});
    return points;
}

class PlaceQueriesTest : public TableTest {};

// 0 (500,300)  1 (600,400)  2 (500,500) centre  3 (400,560), fillers from 4.
const std::vector<PlacePoint> DiagonalLayout = {{500, 300}, {600, 400}, {500, 500}, {400, 560}};

TEST_F(PlaceQueriesTest, DiagonalNeighbourLiesInBothCones)
{
    Load(PointRegion(WithFillers(DiagonalLayout)));
    // Place 1 is 100 east and 100 north of the centre.
    EXPECT_EQ(StepNorth(2), 1);
    EXPECT_EQ(StepEast(2), 1);
    // Place 0 is straight north (dx 0): outside the west cone; place 3 is
    // 100 west, 60 south: inside it and outside the south cone.
    EXPECT_EQ(StepWest(2), 3);
    EXPECT_EQ(StepSouth(2), 4);
}

TEST_F(PlaceQueriesTest, EndsOfTheMapHaveNoStep)
{
    Load(PointRegion(WithFillers(DiagonalLayout)));
    EXPECT_EQ(StepNorth(0), -1);
    EXPECT_EQ(StepSouth(19), -1);
    // The westernmost place has nothing west; the easternmost nothing east.
    EXPECT_EQ(StepWest(3), -1);
    EXPECT_EQ(StepEast(19), -1);
}

TEST_F(PlaceQueriesTest, PlaceOnTheSameRowIsNeverNorthOrSouth)
{
    // 0 (500,300)  1 (500,500)  2 (560,500) same row  3 (620,560)
    Load(PointRegion(WithFillers({{500, 300}, {500, 500}, {560, 500}, {620, 560}})));
    EXPECT_EQ(StepNorth(2), 0);
    EXPECT_EQ(StepEast(1), 2);
}

TEST_F(PlaceQueriesTest, EqualDistancesKeepThePlaceMetFirst)
{
    // 0 (460,400) and 1 (540,400) are both 40 across and 100 north of 2.
    Load(PointRegion(WithFillers({{460, 400}, {540, 400}, {500, 500}, {300, 700}})));
    EXPECT_EQ(StepNorth(2), 1);
    // From the YLookup entry of row 400 (place 0), place 1 is no nearer.
    EXPECT_EQ(NearestPlace(500, 400, -1), 0);
}

TEST_F(PlaceQueriesTest, NearestPlaceHonoursTheRadius)
{
    Load(PointRegion(WithFillers({{460, 400}, {540, 400}, {500, 500}, {300, 700}})));
    // Place 2 is 50 below (500, 450): squared distance 2500.
    EXPECT_EQ(NearestPlace(500, 450, -1), 2);
    EXPECT_EQ(NearestPlace(500, 450, 50), 2);
    EXPECT_EQ(NearestPlace(500, 450, 49), -1);
    // Rows outside the map are clamped.
    EXPECT_EQ(NearestPlace(460, -40, -1), 0);
    EXPECT_EQ(NearestPlace(1880, 5000, -1), 19);
}

TEST_F(PlaceQueriesTest, WithinFoundSetStepsFollowTheSetOnly)
{
    Load(PointRegion(WithFillers(DiagonalLayout)));
    std::string t1 = "Place00", t2 = "Place02", t3, t4;
    ASSERT_EQ(FindText(t1, t2, t3, t4, true, true, false), 2);
    EXPECT_EQ(StepEast(0), 1);
    ExploreWithinSet = true;
    // Place 1 is not a member: north of 2 is now 0, east of 0 is nothing.
    EXPECT_EQ(StepNorth(2), 0);
    EXPECT_EQ(StepSouth(0), 2);
    EXPECT_EQ(StepEast(0), -1);
    // From a place outside the set no compass step finds anything.
    for (auto step : {StepNorth, StepSouth, StepEast, StepWest})
        EXPECT_EQ(step(1), -1);
}

class CoastStepsTest : public TableTest {
protected:
    void SetUp() override
    {
        RegionDescription region = PointRegion(StaggeredPoints(24));
        for (int p : {23, 17, 11, 2, 0})
            region.places[p].views[0].maskA = CoastViewBit;
        Load(region);
    }
};

TEST_F(CoastStepsTest, ClockwiseRunsRoundTheCoastRing)
{
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 5);
    EXPECT_EQ(StepClockwise(23), -1) << "no tour order yet";
    ApplyCoastOrder();
    EXPECT_EQ(StepClockwise(23), 17);
    EXPECT_EQ(StepClockwise(2), 0);
    EXPECT_EQ(StepClockwise(0), 23);
    EXPECT_EQ(StepAnticlockwise(23), 0);
    EXPECT_EQ(StepAnticlockwise(17), 23);
    // Place 5 (107,400) lies outside the set; member 2 (300,220) is nearest.
    EXPECT_EQ(StepClockwise(5), 2);
    EXPECT_EQ(StepAnticlockwise(5), 2);
    // The next selection ends the tour order.
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 5);
    EXPECT_EQ(StepClockwise(23), -1);
}

RegionDescription NamedRegion()
{
    RegionDescription region = PointRegion(StaggeredPoints(20));
    const char* names[] = {"Ashby",     "Bramble Hill", "Kaltern",     "Keld",     "Kestrel Point",
                           "Lowmoor",   "Mere End",     "Northwick",   "Otterby",  "Pike Crag",
                           "Quarry Bank", "redmire",    "Saltcote",    "Thornby",  "Upfield",
                           "Vale Head", "Wetherlam Cross", "Yarrow",   "Zennor Sands", "Brackenfold"};
    for (size_t i = 0; i < region.places.size(); ++i)
        region.places[i].name = names[i];
    return region;
}

TEST_F(PlaceQueriesTest, FillPlaceNamesListsNamesAlphabetically)
{
    Load(NamedRegion());
    std::vector<std::string> names = {"stale"};
    FillPlaceNames(names);
    const std::vector<std::string> expected = {
        "Ashby",    "Brackenfold", "Bramble Hill", "Kaltern",   "Keld",          "Kestrel Point", "Lowmoor",
        "Mere End", "Northwick",   "Otterby",      "Pike Crag", "Quarry Bank",   "redmire",       "Saltcote",
        "Thornby",  "Upfield",     "Vale Head",    "Wetherlam Cross", "Yarrow",  "Zennor Sands"};
    EXPECT_EQ(names, expected);
}

struct NameCase {
    const char* typed;
    int place; // index in NamedRegion, -1 for none
};
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.typed;
}


class FindPlaceByNameTest : public TableTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FindPlaceByNameTest, FindsTheFirstPlaceStartingWithTheText)
{
    Load(NamedRegion());
    EXPECT_EQ(FindPlaceByName(GetParam().typed), GetParam().place) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindPlaceByNameTest,
    ::testing::Values(NameCase{"K", 2},            // as "KA": Kaltern
                      NameCase{"ke", 3},           // Keld
                      NameCase{"KEST", 4},         // past Keld to Kestrel Point
                      NameCase{"kestrel point, view", 4}, // name, separator and title
                      NameCase{"Kx", -1},          // stops at Lowmoor, no match
                      NameCase{"REDM", 11},        // lower-case name
                      NameCase{"Zennor Sandsx", -1},
                      NameCase{"zz", -1},          // no name from ZZ on
                      NameCase{"3D", -1}, NameCase{"A-", -1}, NameCase{"", -1}));

TEST_F(PlaceQueriesTest, NextViewOfPlaceFollowsTheShowKind)
{
    RegionDescription region = PointRegion(StaggeredPoints(20));
    auto& views = region.places[10].views; // place 10 has two views: add two more
    views.resize(4, views[0]);
    views[0].maskB = ShowViewBit;
    views[1].maskA = CoastViewBit;
    views[2].maskA = CoastViewBit;
    views[2].maskB = ShowViewBit;
    views[3].year = 1600;
    views[3].pictureCode = "3412";
    Load(region);
    const int first = PlaceAt(10).FirstView;

    auto all = [&](int kind) {
        ShowKind = kind;
        std::vector<int> out;
        for (int v = NextViewOfPlace(10, -1); v != -1; v = NextViewOfPlace(10, v))
            out.push_back(v - first);
        return out;
    };
    EXPECT_EQ(all(ShowKindFeatured), (std::vector<int>{0, 2}));
    EXPECT_EQ(all(ShowKindCoast), (std::vector<int>{1, 2}));
    EXPECT_EQ(all(ShowKindEverywhere), (std::vector<int>{0}));
    ASSERT_EQ(FindYears(1599, 1600), 1);
    EXPECT_EQ(all(ShowKindLastFound), (std::vector<int>{3}));
    EXPECT_EQ(all(7), (std::vector<int>{}));
    EXPECT_EQ(ViewPicturePath(first + 3), "3\\34\\P012.JPG");
}

} // namespace
