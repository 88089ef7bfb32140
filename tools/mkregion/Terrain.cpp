/*
 * Computes the region's ground from a RegionPlan and its noise: a coast line running down the map
 * through anchors set near coast places, elliptical lakes, hill heights shaped by noise, and the
 * colours laid on each. At decides between sea, lake and land in that order and returns early for
 * water, so the height code after it handles only land. Each Terrain takes a fresh id from a
 * process-wide counter, and that id keys the per-thread cache of the last row's coast line.
 */
#include "Terrain.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;

double Clamp01(double t)
{
    return std::clamp(t, 0.0, 1.0);
}

// Smoothstep: 0 at or below edge0, 1 at or above edge1, eased in between. Smooth(0, 200, 100) is
// 0.5 and Smooth(0, 200, 50) is 0.15625.
double Smooth(double edge0, double edge1, double x)
{
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Rotates the offset into the ellipse's axes and scales it by the radii. The result is 1 on the
// rim and below 1 inside; a point rx from the centre along the turned x axis gives exactly 1.
double EllipseDistance(const EllipseArea& e, double x, double y)
{
    const double a = e.angleDegrees * Pi / 180;
    const double dx = x - e.x, dy = y - e.y;
    const double u = dx * std::cos(a) + dy * std::sin(a);
    const double v = -dx * std::sin(a) + dy * std::cos(a);
    return std::sqrt((u / e.rx) * (u / e.rx) + (v / e.ry) * (v / e.ry));
}

constexpr double LakeLevel = Terrain::LakeLevel;
constexpr double SeaLakeShore = 100; // lakes lie far from the sea

// Tells terrains apart in the per-thread coast cache, even one made where an
// earlier one stood.
std::atomic<std::uint64_t> terrainsMade{0};

} // namespace

// A linear blend with no clamping of t: 0 gives a, 1 gives b and 0.5 gives the midpoint.
Colour Mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The pre-increment makes the first id 1, so a thread cache's starting value of 0 never matches a
// terrain. Coast places give anchors as (y, x − coastOffset), sorted by row so that CoastX can
// walk them in order; plan.extras must run parallel to the places. With no coast place, one anchor
// at mid-height, a third of the way across, keeps CoastX defined.
Terrain::Terrain(const RegionPlan& plan) : plan_(plan), noise_(plan.seed), id_(++terrainsMade)
{
    for (size_t i = 0; i < plan.tables.places.size(); ++i)
        if (plan.extras[i].coast)
            anchors_.push_back({plan.tables.places[i].y, plan.tables.places[i].x - plan.coastOffset});
    std::sort(anchors_.begin(), anchors_.end());
    if (anchors_.empty())
        anchors_.push_back({plan.tables.mapHeight / 2.0, plan.tables.mapWidth / 3.0});
}

double Terrain::CoastX(double y) const
{
    // Through the anchors, smoothly; beyond them the coast drifts on.
    double base;
    // North of the first anchor the coast moves west by 0.12 pixels a row; south of the last
    // anchor it moves east by 0.05 pixels a row.
    if (y <= anchors_.front().first) {
        base = anchors_.front().second - 0.12 * (anchors_.front().first - y);
    } else if (y >= anchors_.back().first) {
        base = anchors_.back().second + 0.05 * (y - anchors_.back().first);
    } else {
        // Finds the first anchor at or below y. The anchor before it lies strictly above, so y0 <
        // y ≤ y1 and Smooth never divides by zero, even when anchors share a row.
        size_t i = 1;
        while (anchors_[i].first < y)
            ++i;
        const auto& [y0, x0] = anchors_[i - 1];
        const auto& [y1, x1] = anchors_[i];
        base = x0 + (x1 - x0) * Smooth(y0, y1, y);
    }
    double nearest = std::numeric_limits<double>::max();
    for (const auto& anchor : anchors_)
        nearest = std::min(nearest, std::fabs(anchor.first - y));
    // Within 15 rows of an anchor the coast keeps to the anchors; the noisy wander reaches its
    // full size 155 rows away. At 85 rows, freedom is 0.5.
    const double freedom = Clamp01((nearest - 15) / 140);
    return base + freedom * (110 * noise_.Fractal(0, y, 420, 2) + 30 * noise_.Fractal(7, y, 70, 2));
}

double Terrain::NearestCoastAnchor(double x, double y) const
{
    double best = std::numeric_limits<double>::max();
    for (const auto& [ay, ax] : anchors_)
        best = std::min(best, std::hypot(ax + plan_.coastOffset - x, ay - y));
    return best;
}

double Terrain::LakeDistance(double x, double y) const
{
    double best = std::numeric_limits<double>::max();
    for (const auto& lake : plan_.lakes)
        best = std::min(best, EllipseDistance(lake, x, y));
    return best;
}

double Terrain::Covered(double x, double y) const
{
    return 1 - EllipseDistance(plan_.coveredArea, x, y) + 0.05 * noise_.Fractal(x, y, 60, 3);
}

Ground Terrain::At(double x, double y) const
{
    Ground g;
    // Near coast places the shore line holds still: there is no wobble within 25 pixels, and the
    // wobble is full at 135 pixels.
    const double freedom = Clamp01((NearestCoastAnchor(x, y) - 25) / 110);
    // The coast line depends on the row only; rows are sampled in runs.
    thread_local std::uint64_t cachedFor = 0;
    thread_local double cachedY = -1, cachedCoast = 0;
    // The cache is recomputed when the row or the terrain changes, so a thread that samples along
    // one row calls CoastX once.
    if (y != cachedY || cachedFor != id_) {
        cachedFor = id_;
        cachedY = y;
        cachedCoast = CoastX(y);
    }
    g.shore = static_cast<float>(x - cachedCoast + freedom * 42 * noise_.Fractal(x, y, 95, 3));
    // At sea, depth is the distance in pixels out from the shore, and lakeShore is set far out so
    // that no lake edge is drawn.
    if (g.shore < 0) {
        g.water = Water::Sea;
        g.depth = -g.shore;
        g.lakeShore = SeaLakeShore;
        return g;
    }
    const double lake = LakeDistance(x, y) + 0.12 * noise_.Fractal(x, y, 18, 3);
    g.lakeShore = static_cast<float>(lake - 1);
    // Inside a lake the depth grows toward the centre: a lake value of 0.5 gives a depth of 10,
    // the darkest lake colour.
    if (lake < 1) {
        g.water = Water::Lake;
        g.height = LakeLevel;
        g.depth = static_cast<float>((1 - lake) * 20);
        return g;
    }
    // The ground rises over the first 200 pixels inland, so it stays low along the coast.
    const double rise = Smooth(0, 200, g.shore);
    const double massif = 0.3 + 0.7 * (0.5 + 0.5 * noise_.Fractal(x, y, 420, 2));
    const double ridges = std::pow(noise_.Ridged(x, y, 55, 5), 1.2);
    const double rolling = 0.5 + 0.5 * noise_.Fractal(x, y, 18, 4);
    double h = plan_.hillHeight * rise * massif * (0.2 * rolling + 1.05 * ridges) + 6 + 50 * rolling * rise;

    // Lakes lie in valleys, their shores a little above the water, and the
    // places on gentler ground.
    const double valley = Smooth(1.0, 2.4, lake);
    // At a lake's rim (lake value 1), valley is 0 and h falls to LakeLevel; it is then lifted to
    // LakeLevel + 1, so the shore stands 1 m above the water. From 2.4 radii outward the height is
    // unchanged.
    h = LakeLevel + (h - LakeLevel) * valley;
    if (h < LakeLevel + 1)
        h += (LakeLevel + 1 - h) * (1 - valley);
    // Only places inside a 12-pixel square are measured. With none, nearestPlace stays at its
    // maximum and the factor below is 1.
    double nearestPlace = std::numeric_limits<double>::max();
    for (const auto& place : plan_.tables.places)
        if (std::fabs(place.y - y) < 12 && std::fabs(place.x - x) < 12)
            nearestPlace = std::min(nearestPlace, std::hypot(place.x - x, place.y - y));
    // The ground at a place is lowered to 60 % of its height, easing back to full height 11 pixels
    // away.
    h *= 0.6 + 0.4 * Smooth(1.5, 11, nearestPlace);
    // Land never drops below 2 m.
    g.height = static_cast<float>(std::max(h, 2.0));
    return g;
}

double Terrain::Detail(double x, double y) const
{
    return 16 * noise_.Fractal(x, y, 0.9, 3);
}

Colour Terrain::WaterColour(const Ground& g) const
{
    // A lake reaches its darkest colour at a depth of 10 and the sea at a depth of 45.
    if (g.water == Water::Lake)
        return Mix({70, 128, 168}, {40, 88, 132}, Clamp01(g.depth / 10));
    return Mix({96, 164, 196}, {30, 76, 130}, Clamp01(g.depth / 45));
}

bool Terrain::IsBeach(const Ground& g, bool close)
{
    // Close up, the sand band narrows to 0.2 pixels; above 25 m no ground counts as beach.
    return g.water == Water::None && g.shore < (close ? 0.2 : 3.5) && g.height < 25;
}

double Terrain::Woods(const Ground& g, double x, double y) const
{
    if (g.water != Water::None)
        return 0;
    // Woods fade out between 260 m and 420 m.
    return Smooth(0.26, 0.4, noise_.Fractal(x, y, 12, 3)) * (1 - Smooth(260, 420, g.height));
}

Colour Terrain::GroundColour(const Ground& g, double x, double y, double slope, bool close) const
{
    if (g.water != Water::None)
        return WaterColour(g);
    if (IsBeach(g, close))
        return {216, 202, 152};
    struct Band {
        double height;
        Colour colour;
    };
    static const Band bands[] = {{0, {112, 156, 76}},   {180, {124, 150, 74}}, {320, {140, 136, 82}},
                                 {480, {132, 112, 86}}, {640, {128, 116, 104}}, {800, {156, 150, 144}}};
    Colour c = bands[0].colour;
    // Each band whose lower edge the height passes overwrites c with a blend toward the next band.
    // At 250 m the last blend is halfway between the 180 m and 320 m bands, giving (132, 143, 78).
    // At or below 0, c stays at bands[0]; above 800 m it is the top band.
    for (size_t i = 1; i < std::size(bands); ++i)
        if (g.height > bands[i - 1].height)
            c = Mix(bands[i - 1].colour, bands[i].colour,
                    Clamp01((g.height - bands[i - 1].height) / (bands[i].height - bands[i - 1].height)));
    const double woods = Woods(g, x, y);
    if (close) {
        // Fields on the low ground, too small for the map to show.
        const double field = noise_.Hash(static_cast<std::int64_t>(std::floor(x / 0.32)),
                                         static_cast<std::int64_t>(std::floor(y / 0.23)));
        // Each field cell, 0.32 by 0.23 pixels, takes one hash value that sets its shade. Farmland
        // weakens where there are woods and fades out between 150 m and 320 m.
        const double farmland = (1 - woods) * (1 - Smooth(150, 320, g.height));
        c = Mix(c, Mix(Colour{150, 158, 86}, Colour{86, 136, 62}, field), 0.25 * farmland);
    }
    c = Mix(c, {58, 92, 50}, woods * 0.85);
    // Steep ground turns grey, blending up to 70 % as the slope goes from 0.35 to 0.9.
    c = Mix(c, {120, 116, 110}, Smooth(0.35, 0.9, slope) * 0.7);
    // A slow noise varies the brightness by scaling all three channels together.
    const double patch = 1 + 0.05 * noise_.Fractal(x, y, 6, 2);
    return {c.r * patch, c.g * patch, c.b * patch};
}
