#pragma once
// One photograph on its way into the region.
#include "GeoFrame.h"
#include "PhotoMetadata.h"

#include <string>

struct Photograph {
    std::string relative; // path below the photographs' folder, "/" between folders
    std::string folder;   // its folder below the photographs' folder, "" for the top
    PhotoMetadata facts;
    GroundPoint ground;   // metres from the middle of the region
    MapPoint onMap;
    std::string pictureCode;
    bool upright = false;
};

// Photographs in the order they were taken; those without a date after
// the others, each group by file name.
bool TakenBefore(const Photograph& a, const Photograph& b);
