/*
 * Sets up a flat local frame around the median position of a set of GPS points and converts
 * between degrees and metres in that frame. North-south distances use a fixed number of metres per
 * degree. East-west distances are scaled by the cosine of the reference latitude, and longitudes
 * are taken as wrapped differences so the date line does not split the region.
 */
#include "GeoFrame.h"

#include <algorithm>
#include <cmath>

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // For an even count, size / 2 picks the upper middle value; with 4 values it takes index 2
    // after partitioning.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

namespace {

// The difference of two longitudes, -180 ... 180.
double LongitudeDifference(double longitude, double from)
{
    // fmod keeps the sign of its first argument, so the two corrections bring any difference into
    // -180 up to 180. For example, 170 measured from -170 gives 340, which becomes -20.
    double d = std::fmod(longitude - from, 360.0);
    if (d >= 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

} // namespace

LocalGround::LocalGround(const std::vector<GeoPoint>& points)
{
    if (points.empty())
        return;
    std::vector<double> latitudes, eastOfFirst;
    for (const auto& p : points) {
        latitudes.push_back(p.latitude);
        // Measuring each longitude from the first point keeps the median from being torn apart by
        // the date line.
        eastOfFirst.push_back(LongitudeDifference(p.longitude, points.front().longitude));
    }
    latitude_ = Median(latitudes);
    longitude_ = points.front().longitude + Median(eastOfFirst);
    // A degree east shrinks with the cosine of latitude; at 60 degrees it is half a degree north.
    metresPerDegreeEast_ = MetresPerDegreeNorth * std::cos(latitude_ * 3.14159265358979323846 / 180);
}

GroundPoint LocalGround::ToGround(GeoPoint p) const
{
    return {LongitudeDifference(p.longitude, longitude_) * metresPerDegreeEast_,
            (latitude_ - p.latitude) * MetresPerDegreeNorth};
}

GeoPoint LocalGround::ToGeo(GroundPoint g) const
{
    GeoPoint p;
    p.latitude = latitude_ - g.y / MetresPerDegreeNorth;
    // At a pole the east scale is 0, so the division is skipped and the reference longitude is
    // returned.
    p.longitude = longitude_ + (metresPerDegreeEast_ > 0 ? g.x / metresPerDegreeEast_ : 0);
    if (p.longitude >= 180)
        p.longitude -= 360;
    if (p.longitude < -180)
        p.longitude += 360;
    return p;
}
