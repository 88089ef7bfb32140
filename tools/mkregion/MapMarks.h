#pragma once
// The marks the map carries besides the land: the places' dots and names,
// and the grey towns outside the covered area, on the map and on the mini
// map. Grey towns are paint only; the program knows nothing of them.
#include "MapDrawing.h"
#include "RegionPlan.h"
#include "Terrain.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// A picture of the map: map point (x, y) at (x * scale, (y - top) * scale).
struct MapPicture {
    double scale;
    double top;
    QSizeF size;
    double fontPixels; // of the grey towns' names
    double dotRadius;  // of the grey towns' dots

    static MapPicture WholeMap(const RegionPlan& plan);
    static MapPicture MiniMap();
    QPointF ToPicture(double x, double y) const { return {x * scale, (y - top) * scale}; }
};

struct TownMark {
    QString name;
    QPointF dot;                 // in the picture's pixels
    std::optional<QRectF> label; // the name with its halo; none where it does not fit
    QPointF baseline;            // where the name's text starts
};

QFont PlaceNameFont();
QFont GreyTownFont(const MapPicture& picture);
// Where a name drawn from this baseline stands, its halo included.
QRectF NameRect(const QString& name, const QFont& font, QPointF baseline);

QPointF PlaceNameBaseline(const PlaceDescription& place);
// The places' dots and names, as the whole map shows them.
std::vector<QRectF> PlaceMarks(const RegionPlan& plan);

// Each grey town's dot, and its name right of the dot, else left, above or
// below it: wherever the name stays inside the picture, in the grey, and
// clear of the places' marks and of the other towns. Throws RegionError for
// a town that does not lie on grey land.
std::vector<TownMark> PlaceGreyTowns(const RegionPlan& plan, const Terrain& terrain, const MapPicture& picture);
