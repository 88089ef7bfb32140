#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "support/BruteForcePlaces.h"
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

// Places strung along a map far wider than tall, whose queries walk the
// east-west order. 3 (1000,400) is the centre; 4 (940,480) and 5
// (1000,500) both lie 10000 (squared) south of it; fillers far east.
std::vector<PlacePoint> ThinLayout()
{
    std::vector<PlacePoint> points = {{1000, 100}, {1200, 200}, {800, 300}, {1000, 400},
                                      {940, 480},  {1000, 500}, {1150, 520}};
    for (int k = 0; points.size() < 20; ++k)
        points.push_back({3000 + 350 * k, 550 + 30 * k});
    return points;
}

TEST_F(PlaceQueriesTest, ThinMapStepsKeepTheWalksResults)
{
    Load(PointRegion(ThinLayout(), 8000, 1000));
    // North of 3: 1 is 200 across and 200 up (on the diagonal, 80000),
    // nearer than 0 straight up (90000); 2 is 200 across, 100 up: outside.
    EXPECT_EQ(StepNorth(3), 1);
    // South of 3: 4 and 5 tie at 10000; the place order meets 4 first,
    // though 5 lies straight below and the east-west order meets it first.
    EXPECT_EQ(StepSouth(3), 4);
    // North of 5: 4 is 60 across, 20 up (outside); 3 straight up, 10000.
    EXPECT_EQ(StepNorth(5), 3);
    // North of 1 lies only 0, 200 across and 100 up: outside the cone.
    EXPECT_EQ(StepNorth(1), -1);
    EXPECT_EQ(StepNorth(0), -1);
    // East of 3: 6 is 150 across, 120 down (36900), nearer than 1 (80000).
    EXPECT_EQ(StepEast(3), 6);
}

TEST_F(PlaceQueriesTest, ThinMapNearestPlaceKeepsTheWalksTies)
{
    Load(PointRegion(ThinLayout(), 8000, 1000));
    // (1060,450): 3 and 5 are both 60 across and 50 off (6100); 6 is 13000,
    // 4 is 15300. Row 450's lookup entry is 4 (30 rows away), whose walk
    // meets 3 (north) before 5 (south).
    EXPECT_EQ(NearestPlace(1060, 450, -1), 3);
    EXPECT_EQ(NearestPlace(1060, 450, 79), 3);
    EXPECT_EQ(NearestPlace(1060, 450, 78), -1);
    // (970,440): 3 and 4 tie at 2500; row 440 lies 40 from both rows and its
    // entry is the northern one, 3.
    EXPECT_EQ(NearestPlace(970, 440, -1), 3);
    // Fillers 15 (5800,790) and 16 (6150,820): 48100 against 36900.
    EXPECT_EQ(NearestPlace(6000, 700, -1), 16);
}

// The same along a map far taller than wide, whose west and east steps walk
// the place order. 3 (400,1000) is the centre.
std::vector<PlacePoint> TallLayout()
{
    std::vector<PlacePoint> points = {{300, 200}, {200, 600}, {496, 972}, {400, 1000}, {480, 1060}, {300, 1100}};
    for (int k = 0; points.size() < 20; ++k)
        points.push_back({150 + 50 * k, 3000 + 350 * k});
    return points;
}

TEST_F(PlaceQueriesTest, TallMapStepsKeepTheWalksResults)
{
    Load(PointRegion(TallLayout(), 1000, 8000));
    // East of 3: 4 (80 across, 60 down) and 2 (96 across, 28 up) tie at
    // 10000; the east-west order meets 4 (x 480) before 2 (x 496).
    EXPECT_EQ(StepEast(3), 4);
    // West of 3: 5 is on the diagonal (100, 100); 1 is 200 across, 400 up.
    EXPECT_EQ(StepWest(3), 5);
    // West of 5 (300,1100): 0 shares its x, 1 is 100 across and 500 up.
    EXPECT_EQ(StepWest(5), -1);
    // North of 3: 2 (96 across, 28 up) is outside; 1 (200, 400) is inside.
    EXPECT_EQ(StepNorth(3), 1);
}

// Scattered places on maps of four shapes; every query must give what a
// look at every place gives, ties included (coordinates are coarse, so
// equal distances are common).
class PlaceQueriesAgreeWithScans : public TableTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PlaceQueriesAgreeWithScans, OnEveryPlaceAndManyPoints)
{
    const auto [width, height] = GetParam();
    RegionDescription region = PointRegion(StaggeredPoints(20), width, height);
    std::uint32_t noise = 5;
    auto below = [&noise](int limit) {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<int>((noise >> 8) % static_cast<std::uint32_t>(limit));
    };
    region.places.resize(600, region.places[0]);
    for (size_t i = 0; i < region.places.size(); ++i) {
        region.places[i].name = "Spot" + std::to_string(i);
        region.places[i].x = below(width / 20) * 20;
        region.places[i].y = below(height / 20) * 20;
    }
    Load(region);
    // Wide maps' north and south steps go by bands of rows when the tables
    // were loaded, by the whole east-west order when they were made in
    // memory: both ways are checked.
    EXPECT_EQ(Tables.BandStarts.empty(), width <= 2 * height);
    for (const bool banded : {true, false}) {
        if (!banded) {
            Tables.BandStarts.clear();
            Tables.BandedEastWest.clear();
        }
        for (int p = 0; p < Tables.PlaceCount; ++p) {
            ASSERT_EQ(StepNorth(p), BruteStepNorth(p)) << "place " << p << (banded ? " by bands" : "");
            ASSERT_EQ(StepSouth(p), BruteStepSouth(p)) << "place " << p << (banded ? " by bands" : "");
            ASSERT_EQ(StepWest(p), BruteStepWest(p)) << "place " << p;
            ASSERT_EQ(StepEast(p), BruteStepEast(p)) << "place " << p;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const int x = below(width), y = below(height);
        ASSERT_EQ(NearestPlace(x, y, -1), BruteNearestPlace(x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(MapShapes, PlaceQueriesAgreeWithScans,
                         ::testing::Values(std::pair{4000, 4000}, std::pair{32000, 1000}, std::pair{1000, 32000},
                                           std::pair{4000, 1000}));
