#pragma once
// The frame of the map the builder draws itself: the full 6 x 19 tiles,
// the photographs' ground in the middle at one scale, as fine as one metre
// per map pixel and as coarse as the program's map key (73 map pixels to
// 10 miles). Photographs that spread wider than that scale allows keep
// their middle part on the map: the rest lies off it.
#include "GeoFrame.h"

class PlainMapFrame : public MapFrame {
public:
    static constexpr double FinestMetresPerPixel = 1.0;
    static constexpr double CoarsestMetresPerPixel = 16093.44 / 73;
    static constexpr int Margin = 64;

    PlainMapFrame(const LocalGround& ground, const std::vector<GroundPoint>& photographs);
    std::optional<MapPoint> ToMap(GeoPoint p) const override;
    MapPoint ToMap(GroundPoint g) const;
    double MetresPerMapPixel() const override { return metresPerPixel_; }

private:
    LocalGround ground_;
    double metresPerPixel_ = FinestMetresPerPixel;
    GroundPoint centre_;
};
