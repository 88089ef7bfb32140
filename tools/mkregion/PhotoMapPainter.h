#pragma once
// The map of a region made of photographs: drawn plain (land, a grid true
// to scale, the places' dots and names, lines to each place's compass
// neighbours) or the user's own georeferenced map picture with the dots.
#include "PhotoRegionPlan.h"
#include "PlainMapFrame.h"
#include "WorldFileMap.h"

#include <QImage>
#include <utility>
#include <vector>

struct PaintedPhotoMap {
    QImage map;      // the frame's size
    QImage miniMap;  // 384 x 600
    QImage overview; // 768 x 512: the places' part of the map, for the spare views
};

// links: pairs of indexes into places, each drawn once.
PaintedPhotoMap PaintPlainPhotoMap(const PlainMapFrame& frame, const std::vector<PlannedPlace>& places,
                                   const std::vector<std::pair<int, int>>& links, const std::string& title);

PaintedPhotoMap PaintOnUserMap(const QImage& picture, const WorldFileMapFrame& frame,
                               const std::vector<PlannedPlace>& places);

// The spacing of the plain map's grid: the smallest round distance at
// least 150 map pixels long, and how it reads ("500 m", "2 km").
std::pair<double, QString> GridSpacing(double metresPerPixel);
