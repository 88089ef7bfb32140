#pragma once
// A map picture of the user's own, placed on the earth by the world file
// beside it (".jgw", ".pgw", ".wld": six numbers, the ordinary GIS
// georeference) in WGS 84 degrees or in Web Mercator metres. The picture
// becomes the map, shrunk to fit the tiles when it is larger.
#include "GeoFrame.h"

#include <filesystem>
#include <string>

struct WorldFile {
    // world x = a * column + b * row + c; world y = d * column + e * row + f,
    // at the centres of pixels.
    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;
};

enum class WorldCoordinates { Degrees, WebMercator };

struct Georeference {
    std::filesystem::path worldFile;
    WorldFile world;
    WorldCoordinates coordinates = WorldCoordinates::Degrees;
    std::string note; // how the coordinates were decided, for the report
};

// Finds and reads the world file of the picture (and the ".prj" beside it,
// when there is one). Throws RegionError saying what is missing or wrong.
Georeference ReadGeoreference(const std::filesystem::path& picture, int pictureWidth, int pictureHeight);

class WorldFileMapFrame : public MapFrame {
public:
    WorldFileMapFrame(int pictureWidth, int pictureHeight, const Georeference& reference);
    std::optional<MapPoint> ToMap(GeoPoint p) const override;
    double MetresPerMapPixel() const override;
    // The picture's size on the map (map pixels per picture pixel: Shrink()).
    int PictureWidthOnMap() const { return onMapWidth_; }
    int PictureHeightOnMap() const { return onMapHeight_; }
    double Shrink() const { return shrink_; }

private:
    int pictureWidth_, pictureHeight_;
    Georeference reference_;
    double shrink_ = 1;
    int onMapWidth_ = 0, onMapHeight_ = 0;
};
