#pragma once
// The region made of the photographs: places, views, tours and the spare
// places the format asks for, ready for the table writer.
#include "GeoFrame.h"
#include "Photograph.h"

#include "data/TableFileWriter.h"

#include <string>
#include <vector>

// A region holds at least 20 places (24, so that the coast round trip's
// places exist) and 50 views.
inline constexpr std::size_t FewestPlaces = 24;
inline constexpr std::size_t FewestViews = 50;
// A view's year outside every span of the timeline.
inline constexpr std::int16_t NoYear = 9999;

inline constexpr std::size_t MostRegionTitleBytes = 100;

struct PhotoRegionOptions {
    std::string title;        // code page, at most MostRegionTitleBytes
    std::string topFolderName; // the photographs' folder's own name, UTF-8
    double radiusMetres = 150;
};

struct PlannedPlace {
    std::string name;
    int x = 0, y = 0;
    bool spare = false;
    std::vector<std::size_t> photographs; // in the order taken
};

struct PhotoRegionPlan {
    RegionDescription tables;            // places in the order of `places`
    std::vector<PlannedPlace> places;
    std::vector<std::string> tourTitles; // one per tour panel
    std::size_t keywordTours = 0;        // tours made of keywords
    std::string firstPlace;              // where the first photograph was taken
    std::vector<std::string> spareCodes; // picture codes of the spare views
    std::vector<std::string> notes;      // for the builder's report
};

// The photographs in the order taken, each with its map point and picture
// code; the spare views' codes follow the last photograph's.
PhotoRegionPlan PlanPhotoRegion(const std::vector<Photograph>& photographs, const MapFrame& frame,
                                const PhotoRegionOptions& options);

// Picture code n: four letters and digits, "1000" upwards.
std::string PhotoPictureCode(std::size_t n);
