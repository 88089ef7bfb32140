/*
 * Lays out the grey towns for one picture of the map, whole or mini, described by a MapPicture.
 * PlaceGreyTowns checks each town lies on dry grey land and marks the towns' dots as taken, along
 * with the places' dots and names on the whole map. It then gives each name the first of four
 * spots that fits, and each accepted name is taken in turn for the towns after it.
 */
#include "MapMarks.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

constexpr double Halo = 2;           // pixels of the white halo round a name
constexpr double GreyMargin = -0.01; // how far outside the covered area a grey mark stays

// Every part of the rectangle lies outside the covered area.
bool InTheGrey(const QRectF& rect, const Terrain& terrain, const MapPicture& picture)
{
    // Samples a 7 × 7 grid over the rectangle, edges included, and maps each point back to map
    // coordinates by undoing ToPicture; ground between the samples is not checked.
    constexpr int Steps = 6;
    for (int i = 0; i <= Steps; ++i)
        for (int j = 0; j <= Steps; ++j) {
            const double px = rect.left() + rect.width() * i / Steps, py = rect.top() + rect.height() * j / Steps;
            if (terrain.Covered(px / picture.scale, py / picture.scale + picture.top) > GreyMargin)
                return false;
        }
    return true;
}

bool Clear(const QRectF& rect, const std::vector<QRectF>& taken)
{
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(rect); });
}

} // namespace

MapPicture MapPicture::WholeMap(const RegionPlan& plan)
{
    return {1, 0, QSizeF(plan.tables.mapWidth, plan.tables.mapHeight), 13, 4};
}

MapPicture MapPicture::MiniMap()
{
    // Matches ShrinkToMiniMap: map point (80, 120) lands at (80 / 8, (120 - 40) / 8) = (10, 10).
    return {1.0 / 8, 40, QSizeF(384, 600), 9, 1.7};
}

QFont PlaceNameFont()
{
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QFont GreyTownFont(const MapPicture& picture)
{
    QFont font("Liberation Sans");
    font.setPixelSize(static_cast<int>(picture.fontPixels));
    return font;
}

QRectF NameRect(const QString& name, const QFont& font, QPointF baseline)
{
    // The bounding rectangle is relative to the text's origin, so translating by the baseline
    // places it, and Halo widens it on every side.
    return QFontMetricsF(font).boundingRect(name).translated(baseline).adjusted(-Halo, -Halo, Halo, Halo);
}

QPointF PlaceNameBaseline(const PlaceDescription& place)
{
    return {place.x + 8.0, place.y + 5.0};
}

std::vector<QRectF> PlaceMarks(const RegionPlan& plan)
{
    std::vector<QRectF> marks;
    const QFont font = PlaceNameFont();
    for (const auto& place : plan.tables.places) {
        const QPointF centre(place.x + 0.5, place.y + 0.5);
        // A square of side 2 × 4.8 = 9.6 round the dot, then the name's rectangle.
        marks.push_back(QRectF(centre - QPointF(PlaceDotRadius, PlaceDotRadius), QSizeF(2, 2) * PlaceDotRadius));
        marks.push_back(NameRect(QString::fromLatin1(place.name.c_str()), font, PlaceNameBaseline(place)));
    }
    return marks;
}

std::vector<TownMark> PlaceGreyTowns(const RegionPlan& plan, const Terrain& terrain, const MapPicture& picture)
{
    std::vector<QRectF> taken;
    // PlaceMarks is in whole-map pixels, so it only applies where the picture's scale is 1.
    if (picture.scale == 1)
        taken = PlaceMarks(plan);
    std::vector<TownMark> marks;
    for (const auto& town : plan.otherTowns) {
        if (terrain.Covered(town.x + 0.5, town.y + 0.5) > GreyMargin)
            throw RegionError("grey town \"" + town.name + "\" lies inside the covered area");
        if (terrain.At(town.x + 0.5, town.y + 0.5).water != Water::None)
            throw RegionError("grey town \"" + town.name + "\" lies in the water");
        TownMark mark;
        mark.name = QString::fromStdString(town.name);
        mark.dot = picture.ToPicture(town.x + 0.5, town.y + 0.5);
        const double r = picture.dotRadius;
        // Every dot is taken before any name is placed, so names keep clear of all towns' dots,
        // later towns' included.
        taken.push_back(QRectF(mark.dot - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        marks.push_back(mark);
    }
    const QFont font = GreyTownFont(picture);
    const QRectF inside(QPointF(0, 0), picture.size);
    // On the whole map 4 + 2 + 1 = 7 pixels lie between the dot's centre and the near edge of the
    // name's rectangle.
    const double gap = picture.dotRadius + Halo + 1;
    for (TownMark& mark : marks) {
        const QRectF text = NameRect(mark.name, font, QPointF(0, 0));
        // Right, left, above, below: the baselines that put the name there.
        const QPointF baselines[] = {
            {mark.dot.x() + gap - text.left(), mark.dot.y() - text.center().y()},
            {mark.dot.x() - gap - text.right(), mark.dot.y() - text.center().y()},
            {mark.dot.x() - text.center().x(), mark.dot.y() - gap - text.bottom()},
            {mark.dot.x() - text.center().x(), mark.dot.y() + gap - text.top()},
        };
        for (const QPointF& baseline : baselines) {
            const QRectF label = text.translated(baseline);
            // The first spot that passes wins; towns earlier in the plan choose first, and a town
            // with no passing spot keeps an empty label.
            if (inside.contains(label) && Clear(label, taken) && InTheGrey(label, terrain, picture)) {
                mark.label = label;
                mark.baseline = baseline;
                taken.push_back(label);
                break;
            }
        }
    }
    return marks;
}
