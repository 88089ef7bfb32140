#pragma once
// Paints the whole map of the region as it appears in the tiles: relief,
// water, the covered area in colour and the rest in grey with the grey
// towns' dots and names, roads, place dots and names; and the mini map.
#include "GroundGrid.h"
#include "MapDrawing.h"
#include "RegionPlan.h"

struct PaintedMap {
    QImage map;     // MapWidth x MapHeight, RGB
    QImage miniMap; // 384 x 600: map point (8X, 8Y + 40) at pixel (X, Y)
};

// Throws RegionError for a grey town that does not lie on grey land.
PaintedMap PaintMap(const RegionPlan& plan, const Terrain& terrain, const GroundGrid& grid);
