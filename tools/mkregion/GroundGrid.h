#pragma once
// The terrain sampled once per map pixel, shared by the map painter and
// the photograph renderer.
#include "Terrain.h"

#include <cstdint>
#include <vector>

class GroundGrid {
public:
    // Samples every map pixel, on as many threads as the machine has.
    GroundGrid(const Terrain& terrain, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Ground& At(int x, int y) const { return cells_[Index(x, y)]; }
    // Height with bilinear interpolation, water surfaces included.
    double HeightAt(double x, double y) const;
    // The cell nearest to a point, clamped to the map.
    const Ground& Nearest(double x, double y) const;
    // The ground at a point from the four cells around it: heights and
    // shores interpolated, so water edges run smoothly through the cells.
    Ground Sample(double x, double y) const;
    // Slope as rise over run, from the neighbouring cells.
    double Slope(int x, int y) const;
    // Unit surface normal (x east, y south, z up) from the neighbouring cells.
    void Normal(double x, double y, double& nx, double& ny, double& nz) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
    int width_;
    int height_;
    std::vector<Ground> cells_;
};
