#pragma once
// Where photographs lie: GPS positions, metres on the ground around the
// region, and map pixels.
#include <optional>
#include <vector>

struct GeoPoint {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
};

struct GroundPoint {
    double x = 0; // metres east of the reference
    double y = 0; // metres south of the reference
};

struct MapPoint {
    double x = 0;
    double y = 0;
};

// Metres on the ground from a reference point in the middle of the
// points (their medians), on a plane that touches the earth there. Good
// for distances between photographs and for maps of a few hundred
// kilometres; longitudes are unwrapped, so a region across the date line
// stays in one piece.
class LocalGround {
public:
    explicit LocalGround(const std::vector<GeoPoint>& points);
    GroundPoint ToGround(GeoPoint p) const;
    GeoPoint ToGeo(GroundPoint g) const;

private:
    double latitude_ = 0, longitude_ = 0, metresPerDegreeEast_ = 0;
};

// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);

inline constexpr double MetresPerDegreeNorth = 6371008.8 * 3.14159265358979323846 / 180;

// The map's frame: its size in map pixels and where a place goes on it.
class MapFrame {
public:
    virtual ~MapFrame() = default;
    // The map pixel of a point, or nothing when it lies off the map.
    virtual std::optional<MapPoint> ToMap(GeoPoint p) const = 0;
    // Metres on the ground a map pixel, in the middle of the map.
    virtual double MetresPerMapPixel() const = 0;
    int Width() const { return width_; }
    int Height() const { return height_; }

protected:
    int width_ = 0, height_ = 0;
};
