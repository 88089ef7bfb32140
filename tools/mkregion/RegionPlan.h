#pragma once
// The editable description of a region (dataset/*/region.json) as the
// builder reads it.
#include "Subject.h"
#include "data/TableFileWriter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct EllipseArea {
    double x = 0, y = 0, rx = 1, ry = 1, angleDegrees = 0;
};

struct NamedPoint {
    std::string name;
    int x = 0, y = 0;
};

struct ViewExtras {
    bool portrait = false;
    double bearingDegrees = 0;
    Subject subject;
};

struct PlaceExtras {
    bool coast = false;
    std::vector<ViewExtras> views;
};

struct RegionPlan {
    RegionDescription tables;      // places, views and texts for the table file
    std::vector<PlaceExtras> extras; // same order as tables.places
    unsigned seed = 1;
    std::string extraText;
    std::optional<std::string> startHere;
    double coastOffset = 14;
    double hillHeight = 800;
    EllipseArea coveredArea;
    std::vector<EllipseArea> lakes;
    std::vector<NamedPoint> otherTowns;
    double jingleSeconds = 14;
    double showSeconds = 75;
};

// Throws RegionError with a message naming the problem.
RegionPlan ReadRegionPlan(const std::filesystem::path& file);
