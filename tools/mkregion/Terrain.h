#pragma once
// The region's landscape as functions of a map point (map pixels, X east,
// Y south): land and sea, lakes, height in metres, and the colours of the
// ground. The map and the photographs are both drawn from it.
#include "Noise.h"
#include "RegionPlan.h"

#include <cstdint>
#include <vector>

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour Mix(const Colour& a, const Colour& b, double t);

enum class Water : std::uint8_t { None, Sea, Lake };

struct Ground {
    float height = 0; // metres above the sea; water surfaces are at their level
    float depth = 0;  // how far under water, for its colour
    float shore = 0;  // map pixels inland from the coast (negative at sea)
    // How far outside the nearest lake's shore, in that lake's radii
    // (negative on the lake); with shore, it draws water edges below a map
    // pixel.
    float lakeShore = 0;
    Water water = Water::None;
};

class Terrain {
public:
    static constexpr double MetresPerPixel = 16093.44 / 73; // 73 map pixels are 10 miles
    static constexpr double LakeLevel = 55;                    // metres

    explicit Terrain(const RegionPlan& plan);

    // The ground from the large features only: smooth at one map pixel.
    Ground At(double x, double y) const;
    // Small bumps for close views, in metres.
    double Detail(double x, double y) const;
    // How far inside the covered (coloured) area the point lies: > 0 inside.
    double Covered(double x, double y) const;

    // Natural colour of the ground at a point with the given slope (0 flat);
    // close up, fields and their walls show.
    Colour GroundColour(const Ground& g, double x, double y, double slope, bool close = false) const;
    // The sand along the sea: a band the map can show, narrower seen close up.
    static bool IsBeach(const Ground& g, bool close);
    // How wooded the ground is, 0..1.
    double Woods(const Ground& g, double x, double y) const;
    Colour WaterColour(const Ground& g) const;

    const Noise& Noises() const { return noise_; }

private:
    double CoastX(double y) const;
    double NearestCoastAnchor(double x, double y) const;
    double LakeDistance(double x, double y) const; // < 1 inside a lake

    const RegionPlan& plan_;
    Noise noise_;
    std::uint64_t id_;
    std::vector<std::pair<double, double>> anchors_; // (y, x) of the coast line near coast places
};
