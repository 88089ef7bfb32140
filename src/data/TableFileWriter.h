#pragma once
// Builds the tables of a region from a plain description and writes them
// as a table file: what the data set builder and the tests use to make
// data sets the program can load.
#include "data/Tables.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct ViewDescription {
    std::string title;
    std::string caption;
    std::string pictureCode; // four letters or digits
    std::uint32_t maskA = 0;
    std::uint32_t maskB = 0; // the Portrait and show bits included
    std::int16_t year = 0;
};

struct PlaceDescription {
    std::string name;
    int x = 0;
    int y = 0;
    std::uint8_t showFlags = 0;
    bool noMapDot = false;
    std::vector<ViewDescription> views;
};

struct RegionDescription {
    std::string headerText = "Region tables";
    std::string separator = ", "; // two characters between name and title
    int mapWidth = 0;
    int mapHeight = 0;
    std::vector<PlaceDescription> places;
};

struct RegionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sorts places north to south and views by place name, and works out the
// indexes and the neighbour flags (with the program's own step queries).
// Throws RegionError for a description the format cannot hold.
TableSet BuildTableSet(const RegionDescription& region);

std::vector<std::uint8_t> SerializeTableFile(const TableSet& tables);
