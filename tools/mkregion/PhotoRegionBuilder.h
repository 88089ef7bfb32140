#pragma once
// A complete data set from a folder of the user's own JPEG photographs:
// their GPS positions make the places, each photograph a view, their
// keywords the tours; the map is drawn, or cut from a georeferenced map
// picture. What cannot be used is listed in "skipped.txt" in the data set
// and on standard error.
#include <filesystem>
#include <string>

struct PhotoBuildOptions {
    std::filesystem::path photos;
    std::filesystem::path out;
    std::string title;           // UTF-8; empty: the photographs' folder's name
    std::filesystem::path map;   // empty: draw a plain map
    double radiusMetres = 150;
};

inline constexpr const char* SkippedReportName = "skipped.txt";

// Throws RegionError (nothing usable, a folder that cannot be used, an
// interrupted build); OUTDIR is then left as it was.
void BuildPhotoRegion(const PhotoBuildOptions& options);
