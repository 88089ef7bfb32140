/*
 * Chooses one scale and one centre that place the photographs' ground points on a map of fixed
 * size. The scale fits the points' bounding box inside the margin and is held between the finest
 * and the coarsest scale. When the spread is too wide even at the coarsest scale, the frame stays
 * at that scale and is centred on the median point, so outlying photographs fall off the map
 * instead of shrinking it.
 */
#include "PlainMapFrame.h"

#include "pictures/MapTileNames.h"

#include <algorithm>

PlainMapFrame::PlainMapFrame(const LocalGround& ground, const std::vector<GroundPoint>& photographs) : ground_(ground)
{
    width_ = MapTileColumns * MapTileWidth;
    height_ = MapTileRows * MapTileHeight;
    // With no photographs, the frame keeps the finest scale and a default centre.
    if (photographs.empty())
        return;
    double west = photographs[0].x, east = west, north = photographs[0].y, south = north;
    std::vector<double> xs, ys;
    for (const auto& g : photographs) {
        west = std::min(west, g.x);
        east = std::max(east, g.x);
        north = std::min(north, g.y);
        south = std::max(south, g.y);
        xs.push_back(g.x);
        ys.push_back(g.y);
    }
    const double fit = std::max((east - west) / (width_ - 2 * Margin), (south - north) / (height_ - 2 * Margin));
    // A single photograph gives a fit of 0, so the scale settles at the finest, one metre per
    // pixel.
    if (fit <= CoarsestMetresPerPixel) {
        metresPerPixel_ = std::max(fit, FinestMetresPerPixel);
        centre_ = {(west + east) / 2, (north + south) / 2};
    } else {
        metresPerPixel_ = CoarsestMetresPerPixel;
        centre_ = {Median(xs), Median(ys)};
    }
}

MapPoint PlainMapFrame::ToMap(GroundPoint g) const
{
    return {width_ / 2.0 + (g.x - centre_.x) / metresPerPixel_, height_ / 2.0 + (g.y - centre_.y) / metresPerPixel_};
}

std::optional<MapPoint> PlainMapFrame::ToMap(GeoPoint p) const
{
    const MapPoint m = ToMap(ground_.ToGround(p));
    constexpr double Edge = 8; // a dot must lie whole on the map
    // Points close to the edge are refused, as well as points off the map.
    if (m.x < Edge || m.y < Edge || m.x >= width_ - Edge || m.y >= height_ - Edge)
        return std::nullopt;
    return m;
}
