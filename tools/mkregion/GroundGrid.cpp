/*
 * Holds the terrain sampled once at the centre of each map pixel and answers queries from those
 * stored cells. Construction fills the cells row by row on parallel workers. After that, reads
 * either take the nearest cell or blend the four cells around a point bilinearly. Slope and
 * normals come from finite differences of heights, scaled by Terrain::MetresPerPixel.
 */
#include "GroundGrid.h"

#include "ParallelFor.h"

#include <algorithm>
#include <cmath>

GroundGrid::GroundGrid(const Terrain& terrain, int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * static_cast<size_t>(height))
{
    // Each worker fills a different row, so no two threads write the same cell.
    ForEachIndex(height, [&](int y) {
        for (int x = 0; x < width; ++x)
            cells_[Index(x, y)] = terrain.At(x + 0.5, y + 0.5);
    });
}

const Ground& GroundGrid::Nearest(double x, double y) const
{
    // Casting truncates toward zero, and the clamp keeps points off the grid's edge on the nearest
    // edge cell.
    const int ix = std::clamp(static_cast<int>(x), 0, width_ - 1);
    const int iy = std::clamp(static_cast<int>(y), 0, height_ - 1);
    return cells_[Index(ix, iy)];
}

Ground GroundGrid::Sample(double x, double y) const
{
    // Shifting by 0.5 moves to cell-centre coordinates. The upper clamp at size - 1.001 keeps ix +
    // 1 inside the grid: with width 10, x tops out at 8.999, so ix is 8 and ix + 1 is 9.
    x = std::clamp(x - 0.5, 0.0, width_ - 1.001);
    y = std::clamp(y - 0.5, 0.0, height_ - 1.001);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const double tx = x - ix, ty = y - iy;
    const Ground& a = cells_[Index(ix, iy)];
    const Ground& b = cells_[Index(ix + 1, iy)];
    const Ground& c = cells_[Index(ix, iy + 1)];
    const Ground& d = cells_[Index(ix + 1, iy + 1)];
    // The member pointer lets one bilinear formula blend any float field of Ground.
    auto blend = [&](float Ground::*field) {
        return static_cast<float>((a.*field + (b.*field - a.*field) * tx) * (1 - ty) +
                                  (c.*field + (d.*field - c.*field) * tx) * ty);
    };
    Ground g;
    g.height = blend(&Ground::height);
    g.depth = blend(&Ground::depth);
    g.shore = blend(&Ground::shore);
    g.lakeShore = blend(&Ground::lakeShore);
    // Water is decided from the blended shore values, so edges fall between cells. A negative sea
    // shore wins over a negative lake shore.
    g.water = g.shore < 0 ? Water::Sea : g.lakeShore < 0 ? Water::Lake : Water::None;
    return g;
}

double GroundGrid::HeightAt(double x, double y) const
{
    x = std::clamp(x - 0.5, 0.0, width_ - 1.001);
    y = std::clamp(y - 0.5, 0.0, height_ - 1.001);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const double tx = x - ix, ty = y - iy;
    const double a = cells_[Index(ix, iy)].height, b = cells_[Index(ix + 1, iy)].height;
    const double c = cells_[Index(ix, iy + 1)].height, d = cells_[Index(ix + 1, iy + 1)].height;
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double GroundGrid::Slope(int x, int y) const
{
    // Central differences are used inside the grid and one-sided ones at the edges; at x = 0 the
    // step is from cell 0 to cell 1, one pixel rather than two.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width_ - 1);
    const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, height_ - 1);
    const double dx = (At(x1, y).height - At(x0, y).height) / ((x1 - x0) * Terrain::MetresPerPixel);
    const double dy = (At(x, y1).height - At(x, y0).height) / ((y1 - y0) * Terrain::MetresPerPixel);
    return std::hypot(dx, dy);
}

void GroundGrid::Normal(double x, double y, double& nx, double& ny, double& nz) const
{
    // The step of 0.75 pixels reaches into the neighbouring cells through HeightAt's
    // interpolation.
    const double e = 0.75;
    const double dx = (HeightAt(x + e, y) - HeightAt(x - e, y)) / (2 * e * Terrain::MetresPerPixel);
    const double dy = (HeightAt(x, y + e) - HeightAt(x, y - e)) / (2 * e * Terrain::MetresPerPixel);
    // The surface normal of height h is (-dh/dx, -dh/dy, 1) divided by its length, so nz is 1 on
    // flat ground.
    const double length = std::sqrt(dx * dx + dy * dy + 1);
    nx = -dx / length;
    ny = -dy / length;
    nz = 1 / length;
}
