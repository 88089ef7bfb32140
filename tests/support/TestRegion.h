#pragma once
// Small regions for tests, written as table files into a temporary data
// directory and loaded the way the program loads them.
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

struct PlacePoint {
    int x;
    int y;
};

// A region with one place per point, named "Place00", "Place01", ... in
// the order given, with 50 views in all (at least one each); view titles
// are "View n" and captions "Caption of <name> n". Points must be 20 or
// more and given north to south (distinct y) so that the place index of a
// point is its position in the list.
RegionDescription PointRegion(const std::vector<PlacePoint>& points, int mapWidth = 2000, int mapHeight = 2000);

// Points for the tests that do not care about geometry: a staggered grid,
// north to south, 100 map pixels apart.
std::vector<PlacePoint> StaggeredPoints(int count = 24);

class TableTest : public ::testing::Test {
protected:
    TableTest();
    ~TableTest() override;

    // Writes the region's table file into the data directory and loads it.
    void Load(const RegionDescription& region);
    // Writes bytes as the table file and loads them.
    TableLoadResult LoadBytes(const std::vector<std::uint8_t>& bytes);

    TempDir data;
};
