/*
 * Builds synthetic regions for table tests. PointRegion turns a list of points into places that
 * share 50 views. StaggeredPoints lays out a simple point grid. TableTest points the program's
 * data directory at its own TempDir. It serialises and loads table files through the same loader
 * the program uses, and it resets the global table state afterwards.
 */
#include "support/TestRegion.h"

#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"

#include <algorithm>
#include <cstdio>

RegionDescription PointRegion(const std::vector<PlacePoint>& points, int mapWidth, int mapHeight)
{
    RegionDescription region;
    region.mapWidth = mapWidth;
    region.mapHeight = mapHeight;
    // The 50 views are shared out with the remainder going to the first places. For 24 points,
    // viewsEach is 2 and withOneMore is 2, so places 0 and 1 get three views each and the rest get
    // two: 6 + 44 = 50.
    const size_t viewsEach = 50 / points.size();
    const size_t withOneMore = 50 % points.size();
    for (size_t i = 0; i < points.size(); ++i) {
        PlaceDescription place;
        char name[32];
        std::snprintf(name, sizeof name, "Place%02zu", i);
        place.name = name;
        place.x = points[i].x;
        place.y = points[i].y;
        // With more than 50 points viewsEach is 0, so max gives every place one view and the total
        // then goes above 50.
        for (size_t n = 0; n < std::max<size_t>(1, viewsEach + (i < withOneMore ? 1 : 0)); ++n) {
            ViewDescription view;
            view.title = "View " + std::to_string(n);
            view.caption = "Caption of " + place.name + " " + std::to_string(n);
            char code[16];
            // The code is two digits for the place and two for the view, each taken modulo 100 so
            // it fits the four digits.
            std::snprintf(code, sizeof code, "%02zu%02zu", i % 100, n % 100);
            view.pictureCode = code;
            view.year = static_cast<std::int16_t>(1000 + 10 * i + n);
            place.views.push_back(view);
        }
        region.places.push_back(place);
    }
    return region;
}

std::vector<PlacePoint> StaggeredPoints(int count)
{
    std::vector<PlacePoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({100 + 100 * (i % 5) + (i / 5) * 7, 100 + 60 * i});
    return points;
}

TableTest::TableTest()
{
    SetDataDir(data.Path());
    // ExploreWithinSet and ShowKind are globals shared across tests, so each fixture starts from,
    // and leaves behind, a known value.
    ExploreWithinSet = false;
}

TableTest::~TableTest()
{
    // The loaded tables are freed so the next test cannot see this test's region.
    FreeTables();
    ShowKind = -1;
    ExploreWithinSet = false;
}

void TableTest::Load(const RegionDescription& region)
{
    // ASSERT_EQ returns only from this helper, so a caller cannot tell from Load itself that the
    // load failed.
    ASSERT_EQ(LoadBytes(SerializeTableFile(BuildTableSet(region))), TableLoadResult::Ok);
}

TableLoadResult TableTest::LoadBytes(const std::vector<std::uint8_t>& bytes)
{
    data.Write(TableFileName, bytes);
    return LoadTableFile();
}
