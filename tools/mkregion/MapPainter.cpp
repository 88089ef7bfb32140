/*
 * Builds the region's map image in layers. A ground pass colours each pixel from the terrain and
 * grid, shaded by relief and greyed outside the covered area, and the mini map is shrunk from that
 * bare ground. Roads, grey towns, and then the places' names and dots are painted over the map in
 * that order. The grey towns alone are painted onto the mini map, each picture placed through its
 * own MapPicture.
 */
#include "MapPainter.h"

#include "MapMarks.h"
#include "ParallelFor.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QRgb ToRgb(const Colour& c)
{
    // Rounds, then clamps to 0 to 255, since shading above 1 can push a channel past 255.
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

Colour Greyed(const Colour& c, bool water)
{
    // Squeezes luminance into a light band: land maps lum 0 to 255 onto 95 to about 235, so lum
    // 100 gives 150; water maps it onto 150 to about 239, with blue 8 higher.
    const double lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const double grey = water ? 0.35 * lum + 150 : 0.55 * lum + 95;
    return {grey, grey, grey + (water ? 8 : 0)};
}

// Relief shading, lit from the north-west as maps are.
double Shade(const GroundGrid& grid, int x, int y)
{
    if (grid.At(x, y).water != Water::None)
        return 1;
    double nx, ny, nz;
    grid.Normal(x + 0.5, y + 0.5, nx, ny, nz);
    // Exaggerate the relief so that fells read at one pixel per 220 metres.
    const double ex = nx * 6, ey = ny * 6;
    // Dividing by the exaggerated normal's length makes lit the cosine to the light; flat ground
    // with positive nz gets lit 0.57 and shade 0.45 + 0.62 × 0.57 ≈ 0.80.
    const double length = std::sqrt(ex * ex + ey * ey + nz * nz);
    const double lx = -0.58, ly = -0.58, lz = 0.57;
    const double lit = (ex * lx + ey * ly + nz * lz) / length;
    return std::clamp(0.45 + 0.62 * lit, 0.35, 1.25);
}

void PaintGround(QImage& image, const Terrain& terrain, const GroundGrid& grid)
{
    ForEachIndex(image.height(), [&](int y) {
        // Each call writes only row y of the image.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Ground& g = grid.At(x, y);
            Colour c = terrain.GroundColour(g, x + 0.5, y + 0.5, grid.Slope(x, y));
            const double shade = Shade(grid, x, y);
            // Shading comes before greying, so the relief still shows in the grey.
            c = {c.r * shade, c.g * shade, c.b * shade};
            const double covered = terrain.Covered(x + 0.5, y + 0.5);
            if (covered <= 0)
                c = Greyed(c, g.water != Water::None);
            else if (covered < 0.006)
                c = {92, 84, 96}; // the edge of the covered area
            row[x] = ToRgb(c);
        }
    });
}

// Each place joined to its two nearest neighbours: a plausible road net.
void PaintRoads(QPainter& painter, const RegionPlan& plan)
{
    const auto& places = plan.tables.places;
    painter.setPen(QPen(QColor(176, 72, 52), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (size_t i = 0; i < places.size(); ++i) {
        std::vector<std::pair<double, size_t>> byDistance;
        for (size_t j = 0; j < places.size(); ++j)
            if (j != i)
                byDistance.push_back({std::hypot(places[j].x - places[i].x, places[j].y - places[i].y), j});
        // Pairs sort by distance, then by index, so ties go to the lower index; two places that
        // are each other's nearest get their line drawn twice.
        std::sort(byDistance.begin(), byDistance.end());
        for (size_t k = 0; k < 2 && k < byDistance.size(); ++k) {
            const auto& to = places[byDistance[k].second];
            painter.drawLine(QPointF(places[i].x + 0.5, places[i].y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
        }
    }
}

// Grey dots in a dark ring and grey names, unlike the places' yellow dots
// and black bold names.
void PaintGreyTowns(QPainter& painter, const std::vector<TownMark>& marks, const MapPicture& picture)
{
    const QFont font = GreyTownFont(picture);
    for (const TownMark& mark : marks) {
        // A 1.4-pixel ring on the whole map, whose dots have radius 4; a 0.8-pixel ring round the
        // mini map's 1.7-pixel dots.
        painter.setPen(QPen(QColor(64, 64, 64), picture.dotRadius > 2 ? 1.4 : 0.8));
        painter.setBrush(QColor(168, 168, 168));
        painter.drawEllipse(mark.dot, picture.dotRadius, picture.dotRadius);
        if (mark.label)
            PaintLabel(painter, mark.name, mark.baseline, QColor(52, 52, 52), font, picture.scale < 1 ? 1.6 : 3);
    }
}

void PaintPlaces(QPainter& painter, const RegionPlan& plan)
{
    const QFont font = PlaceNameFont();
    // Names first, so that no name covers another place's dot.
    for (const auto& place : plan.tables.places)
        PaintLabel(painter, QString::fromLatin1(place.name.c_str()), PlaceNameBaseline(place), QColor(28, 28, 36), font);
    for (const auto& place : plan.tables.places)
        if (!place.noMapDot)
            PaintPlaceDot(painter, place.x, place.y);
}

} // namespace

PaintedMap PaintMap(const RegionPlan& plan, const Terrain& terrain, const GroundGrid& grid)
{
    PaintedMap result;
    result.map = QImage(grid.Width(), grid.Height(), QImage::Format_RGB32);
    PaintGround(result.map, terrain, grid);
    // Shrunk before anything is painted on the map, so the mini map carries the ground alone.
    result.miniMap = ShrinkToMiniMap(result.map);

    QPainter painter(&result.map);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Roads go down first so that grey towns and places cover them.
    PaintRoads(painter, plan);
    const MapPicture whole = MapPicture::WholeMap(plan);
    PaintGreyTowns(painter, PlaceGreyTowns(plan, terrain, whole), whole);
    PaintPlaces(painter, plan);
    painter.end();

    // The mini map shows the grey towns too; the program draws the places.
    QPainter mini(&result.miniMap);
    mini.setRenderHint(QPainter::Antialiasing);
    mini.setRenderHint(QPainter::TextAntialiasing);
    const MapPicture miniPicture = MapPicture::MiniMap();
    PaintGreyTowns(mini, PlaceGreyTowns(plan, terrain, miniPicture), miniPicture);
    return result;
}
