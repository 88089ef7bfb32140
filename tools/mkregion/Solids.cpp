/*
 * Builds solids as lists of coloured 3D faces and paints them into a QImage. SolidBuilder's shape
 * methods place their corner points through At and pass each polygon to Add. Add records the
 * polygon with a point inside its solid, an opacity and a flat flag. PaintSolids treats face
 * points as eye space: the eye is at the origin and z points ahead. It drops faces turned away
 * from the eye and sorts the rest far to near. It then clips them at z = 1, projects them, shades
 * them by the sun and hazes them by distance. Winding never matters, because each face's normal is
 * turned away from its inside point.
 */
#include "Solids.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double Pi = 3.14159265358979323846;

Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Centroid(const std::vector<Vec3>& points)
{
    Vec3 c;
    for (const Vec3& p : points)
        c = {c.x + p.x, c.y + p.y, c.z + p.z};
    const double n = static_cast<double>(points.size());
    return {c.x / n, c.y / n, c.z / n};
}

// Newell's normal, turned away from the inside point.
Vec3 OuterNormal(const Face& face)
{
    // Newell's sums give a normal for any planar or near-planar polygon. If a face collapses to a
    // line or a point, the length is 0 and the face is treated as facing straight up.
    Vec3 n;
    const auto& p = face.points;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(Dot(n, n));
    if (length == 0)
        return {0, 1, 0};
    n = {n.x / length, n.y / length, n.z / length};
    // If the normal points towards the inside point it is flipped. This is why every face must be
    // given a point inside its solid, or below it for flat ground.
    if (Dot(n, Minus(Centroid(p), face.inside)) < 0)
        n = {-n.x, -n.y, -n.z};
    return n;
}

// The part of a polygon at least Near ahead of the eye.
std::vector<Vec3> ClipToNear(const std::vector<Vec3>& points)
{
    // This is a one-plane polygon clip against z = 1, so the projection never divides by a small
    // or negative z. For example, with a.z = 0.5 and b.z = 2, t = 0.5 / 1.5 = 1/3, and the new
    // point lies a third of the way to b. A result with fewer than three points is skipped by
    // PaintSolids.
    constexpr double Near = 1;
    std::vector<Vec3> kept;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        if (a.z >= Near)
            kept.push_back(a);
        if ((a.z >= Near) != (b.z >= Near)) {
            const double t = (Near - a.z) / (b.z - a.z);
            kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, Near});
        }
    }
    return kept;
}

// Half the width to either side of a line on the ground, or nothing for a
// line of no length.
std::optional<std::pair<double, double>> SideOffset(double x0, double z0, double x1, double z1, double width)
{
    // This returns the perpendicular (-dz, dx) scaled to width / 2. For (0,0) to (10,0) with width
    // 2, length is 10 and the offset is (0, 1).
    const double length = std::hypot(x1 - x0, z1 - z0);
    if (length == 0)
        return std::nullopt;
    return std::pair{-(z1 - z0) / length * width / 2, (x1 - x0) / length * width / 2};
}

QRgb ToRgb(const Colour& c)
{
    // Lighting can scale a channel by up to 1.15, so values above 255 are clamped rather than
    // wrapped.
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

} // namespace

void SolidBuilder::Add(std::vector<Vec3> points, const Colour& c, const Vec3& inside, double opacity, bool flat)
{
    faces_.push_back({std::move(points), c, inside, opacity, flat});
}

void SolidBuilder::Box(double x, double z, double width, double depth, double height, const Colour& c, double base)
{
    // Walls reach a little into the ground so that they stand on slopes.
    const double x0 = x - width / 2, x1 = x + width / 2, z0 = z - depth / 2, z1 = z + depth / 2;
    // Boxes standing on the ground (base 0) reach 1 below it. Raised boxes start exactly at base,
    // so stacked boxes meet without overlapping. No bottom face is added.
    const double y0 = base - (base == 0 ? 1.0 : 0.0), y1 = base + height;
    const Vec3 inside = At(x, (y0 + y1) / 2, z);
    Add({At(x0, y0, z0), At(x1, y0, z0), At(x1, y1, z0), At(x0, y1, z0)}, c, inside);
    Add({At(x0, y0, z1), At(x1, y0, z1), At(x1, y1, z1), At(x0, y1, z1)}, c, inside);
    Add({At(x0, y0, z0), At(x0, y0, z1), At(x0, y1, z1), At(x0, y1, z0)}, c, inside);
    Add({At(x1, y0, z0), At(x1, y0, z1), At(x1, y1, z1), At(x1, y1, z0)}, c, inside);
    Add({At(x0, y1, z0), At(x1, y1, z0), At(x1, y1, z1), At(x0, y1, z1)}, c, inside);
}

void SolidBuilder::Roof(double x, double z, double width, double depth, double wallTop, double rise, const Colour& c)
{
    // Eaves overhang the walls by 0.3 on every side. The two slopes meet in a ridge along x above
    // z.
    const double x0 = x - width / 2 - 0.3, x1 = x + width / 2 + 0.3, z0 = z - depth / 2 - 0.3, z1 = z + depth / 2 + 0.3;
    const double ridge = wallTop + rise;
    // This point is a third of the way up the roof, where a triangle's centroid lies, so it sits
    // inside the roof's prism.
    const Vec3 inside = At(x, wallTop + rise / 3, z);
    Add({At(x0, wallTop, z0), At(x1, wallTop, z0), At(x1, ridge, z), At(x0, ridge, z)}, c, inside);
    Add({At(x0, wallTop, z1), At(x1, wallTop, z1), At(x1, ridge, z), At(x0, ridge, z)}, c, inside);
    // The gable ends are wall, a little darker than the roof's slate would be.
    const Colour gable = Mix(c, {170, 160, 146}, 0.6);
    Add({At(x0, wallTop, z0), At(x0, wallTop, z1), At(x0, ridge, z)}, gable, inside);
    Add({At(x1, wallTop, z0), At(x1, wallTop, z1), At(x1, ridge, z)}, gable, inside);
}

void SolidBuilder::Prism(double x, double z, double radius, double height, int sides, double topScale,
                         const Colour& c, double base)
{
    const double y0 = base - (base == 0 ? 1.0 : 0.0), y1 = base + height;
    // For a tapering prism the inside point is lowered, so it stays inside the narrower upper
    // part.
    const Vec3 inside = At(x, (y0 + y1) / 2 - height * 0.2 * (1 - topScale), z);
    auto corner = [&](int i, double r, double y) {
        // The half-step (i + 0.5) turns the corners so that no corner lies exactly on the x axis.
        const double a = 2 * Pi * (i + 0.5) / sides;
        return At(x + r * std::cos(a), y, z + r * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        std::vector<Vec3> side{corner(i, radius, y0), corner(i + 1, radius, y0)};
        if (topScale > 0)
            side.push_back(corner(i + 1, radius * topScale, y1));
        // With topScale 0 each side is a triangle rising to the apex over the centre, and no top
        // face is added.
        side.push_back(topScale > 0 ? corner(i, radius * topScale, y1) : At(x, y1, z));
        Add(side, c, inside);
    }
    if (topScale > 0) {
        std::vector<Vec3> top;
        for (int i = 0; i < sides; ++i)
            top.push_back(corner(i, radius * topScale, y1));
        Add(top, c, inside);
    }
}

void SolidBuilder::Blob(double x, double z, double radius, double centreHeight, double halfHeight, const Colour& c,
                        double opacity)
{
    constexpr int Sides = 9, Bands = 5;
    const Vec3 inside = At(x, centreHeight, z);
    auto point = [&](int i, int band) {
        // Each band is turned by 0.3 radians against the one below. The bands run from t = -pi/2
        // to pi/2, so the first and last rings have radius 0 and their quads collapse to
        // triangles.
        const double a = 2 * Pi * i / Sides + band * 0.3;
        const double t = Pi * band / Bands - Pi / 2;
        const double r = radius * std::cos(t);
        return At(x + r * std::cos(a), centreHeight + halfHeight * std::sin(t), z + r * std::sin(a));
    };
    for (int band = 0; band < Bands; ++band)
        for (int i = 0; i < Sides; ++i)
            Add({point(i, band), point(i + 1, band), point(i + 1, band + 1), point(i, band + 1)}, c, inside, opacity);
}

void SolidBuilder::Mound(double x, double z, double radius, double depth, double height, const Colour& c)
{
    constexpr int Sides = 10, Bands = 3;
    const Vec3 inside = At(x, height / 3, z);
    auto point = [&](int i, int band) {
        const double a = 2 * Pi * i / Sides + band * 0.3;
        const double t = Pi / 2 * band / Bands;
        // The lowest ring, at full radius, is sunk 0.3 below the ground so the mound's edge does
        // not float on slopes. With three bands, the top ring has cos(t) = 0.5, half the base
        // size.
        return At(x + radius * std::cos(t) * std::cos(a), height * std::sin(t) - (band == 0 ? 0.3 : 0),
                  z + depth * std::cos(t) * std::sin(a));
    };
    for (int band = 0; band < Bands; ++band)
        for (int i = 0; i < Sides; ++i) {
            // The top band closes on the apex at the full height with triangles.
            if (band + 1 == Bands)
                Add({point(i, band), point(i + 1, band), At(x, height, z)}, c, inside);
            else
                Add({point(i, band), point(i + 1, band), point(i + 1, band + 1), point(i, band + 1)}, c, inside);
        }
}

void SolidBuilder::Bank(double x0, double z0, double x1, double z1, double height, double width, const Colour& c)
{
    const auto side = SideOffset(x0, z0, x1, z1, width);
    if (!side)
        return;
    const auto [nx, nz] = *side;
    const Vec3 inside = At((x0 + x1) / 2, height / 3, (z0 + z1) / 2);
    // The cross-section is a triangle: a ridge at height along the line and a foot 0.5 below the
    // ground on each side. Two slopes and two triangular ends make the bank.
    const Vec3 r0 = At(x0, height, z0), r1 = At(x1, height, z1);
    const Vec3 a0 = At(x0 + nx, -0.5, z0 + nz), a1 = At(x1 + nx, -0.5, z1 + nz);
    const Vec3 b0 = At(x0 - nx, -0.5, z0 - nz), b1 = At(x1 - nx, -0.5, z1 - nz);
    Add({a0, a1, r1, r0}, c, inside);
    Add({b0, b1, r1, r0}, c, inside);
    Add({a0, b0, r0}, c, inside);
    Add({a1, b1, r1}, c, inside);
}

void SolidBuilder::Wall(double x0, double z0, double x1, double z1, double height, double thickness, const Colour& c)
{
    const auto side = SideOffset(x0, z0, x1, z1, thickness);
    if (!side)
        return;
    const auto [nx, nz] = *side;
    const Vec3 inside = At((x0 + x1) / 2, height / 2, (z0 + z1) / 2);
    const Vec3 a0 = At(x0 + nx, -1, z0 + nz), a1 = At(x1 + nx, -1, z1 + nz);
    const Vec3 b0 = At(x0 - nx, -1, z0 - nz), b1 = At(x1 - nx, -1, z1 - nz);
    // Walls run from 1 below the ground to height, so up() adds height + 1.
    auto up = [&](Vec3 v) { return Vec3{v.x, v.y + height + 1, v.z}; };
    Add({a0, a1, up(a1), up(a0)}, c, inside);
    Add({b0, b1, up(b1), up(b0)}, c, inside);
    Add({a0, b0, up(b0), up(a0)}, c, inside);
    Add({a1, b1, up(b1), up(a1)}, c, inside);
    Add({up(a0), up(a1), up(b1), up(b0)}, c, inside);
}

void SolidBuilder::Patch(double x0, double z0, double x1, double z1, const Colour& c, double height)
{
    // This is a flat face whose inside point lies 1 below it. Its normal therefore points up, and
    // PaintSolids draws it before all raised faces.
    Add({At(x0, height, z0), At(x1, height, z0), At(x1, height, z1), At(x0, height, z1)}, c,
        At((x0 + x1) / 2, height - 1, (z0 + z1) / 2), 1, true);
}

void SolidBuilder::GroundPolygon(const std::vector<std::pair<double, double>>& xz, const Colour& c, double height)
{
    std::vector<Vec3> points;
    double cx = 0, cz = 0;
    for (const auto& [x, z] : xz) {
        points.push_back(At(x, height, z));
        // The inside point is placed 1 below the mean of the corners, so the face's normal points
        // up.
        cx += x / static_cast<double>(xz.size());
        cz += z / static_cast<double>(xz.size());
    }
    Add(std::move(points), c, At(cx, height - 1, cz), 1, true);
}

void SolidBuilder::Upright(const std::vector<std::pair<double, double>>& xy, double z, const Colour& c, double base)
{
    std::vector<Vec3> points;
    double cx = 0, cy = 0;
    for (const auto& [x, y] : xy) {
        points.push_back(At(x, base + y, z));
        cx += x / static_cast<double>(xy.size());
        cy += y / static_cast<double>(xy.size());
    }
    // Seen from the front whichever way it was wound.
    Add(std::move(points), c, At(cx, base + cy, z + 1));
}

void SolidBuilder::Polygon(const std::vector<Vec3>& points, const Vec3& inside, const Colour& c)
{
    std::vector<Vec3> placed;
    for (const Vec3& p : points)
        placed.push_back(At(p.x, p.y, p.z));
    Add(std::move(placed), c, At(inside.x, inside.y, inside.z));
}

void SolidBuilder::Battlements(double x, double z, double width, double depth, double top, const Colour& c)
{
    constexpr double Merlon = 1.0, Gap = 1.0;
    // Merlons 1 wide alternate with gaps of 1 along the front and back. For width 6, u takes -2.5,
    // -0.5 and 1.5.
    for (double u = -width / 2 + Merlon / 2; u <= width / 2; u += Merlon + Gap) {
        Box(x + u, z - depth / 2, Merlon, 0.8, 1.2, c, top);
        Box(x + u, z + depth / 2, Merlon, 0.8, 1.2, c, top);
    }
    // The side rows start and end one gap in from the corners, so they do not meet the front and
    // back merlons.
    for (double v = -depth / 2 + Merlon / 2 + Gap; v <= depth / 2 - Gap; v += Merlon + Gap) {
        Box(x - width / 2, z + v, 0.8, Merlon, 1.2, c, top);
        Box(x + width / 2, z + v, 0.8, Merlon, 1.2, c, top);
    }
}

void SolidBuilder::Windows(double x, double z, double width, double depth, double height, double base)
{
    const Colour glass{44, 48, 58};
    const double front = z - depth / 2 - 0.05;
    // Panes are 1.0 by 1.5 and lie 0.05 in front of the front wall, so their smaller depth draws
    // them after it. A row or column is added only while the whole pane fits. For a house 9 wide
    // and 8 high, columns start at -2.9, 0.1 and 3.1, and rows at 1.2 and 4.4.
    for (double y = base + 1.2; y + 1.6 < base + height; y += 3.2)
        for (double u = -width / 2 + 1.6; u + 1.0 < width / 2; u += 3.0)
            Add({At(x + u, y, front), At(x + u + 1.0, y, front), At(x + u + 1.0, y + 1.5, front),
                 At(x + u, y + 1.5, front)},
                glass, At(x + u + 0.5, y + 0.75, front + 1));
}

void PaintSolids(QImage& image, std::vector<Face> faces, const Projection& projection, const SolidLight& light)
{
    struct Drawn {
        double depth;
        const Face* face;
        Vec3 normal;
    };
    // The faces are taken by value, and drawn points into that local copy, which lives until the
    // function returns.
    std::vector<Drawn> drawn;
    for (const Face& face : faces) {
        const Vec3 centre = Centroid(face.points);
        const Vec3 normal = OuterNormal(face);
        // With the eye at the origin, a positive dot product with the centre means the face turns
        // away from the eye. Flat faces are never dropped.
        if (!face.flat && Dot(normal, centre) > 0)
            continue; // faces away from the camera
        // Depth along the view: a window a little in front of its wall is
        // drawn after it wherever it lies across the wall.
        drawn.push_back({face.flat ? 1e9 : centre.z, &face, normal});
    }
    // Faces are drawn far to near. Flat faces, given depth 1e9, come first, so everything standing
    // is painted over them. The stable sort keeps faces of equal depth in the order they were
    // added.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Drawn& d : drawn) {
        const Face& face = *d.face;
        const std::vector<Vec3> visible = ClipToNear(face.points);
        if (visible.size() < 3)
            continue;
        QPolygonF polygon;
        for (const Vec3& p : visible)
            polygon << QPointF(projection.centreX + p.x / p.z * projection.focal,
                               projection.horizonRow - p.y / p.z * projection.focal);
        const double lit = std::max(0.0, Dot(d.normal, light.sun));
        Colour c = face.colour;
        c = {c.r * light.tint.r, c.g * light.tint.g, c.b * light.tint.b};
        // Faces turned from the sun keep half their tinted colour; faces facing it squarely get
        // 1.15 times.
        c = {c.r * (0.5 + 0.65 * lit), c.g * (0.5 + 0.65 * lit), c.b * (0.5 + 0.65 * lit)};
        const double distance = std::sqrt(Dot(Centroid(face.points), Centroid(face.points)));
        // The haze weight rises from 0 near the eye towards 0.9. At distance equal to hazeDistance
        // it is 0.9 * (1 - e^-1), about 0.57.
        c = Mix(c, light.haze, (1 - std::exp(-distance / light.hazeDistance)) * 0.9);
        QColor colour(ToRgb(c));
        colour.setAlphaF(face.opacity);
        // Opaque faces get an outline in their own colour, which covers hairline seams between
        // neighbouring faces. Translucent faces get none, since a line would show as a darker
        // edge.
        painter.setPen(face.opacity < 1 ? QPen(Qt::NoPen) : QPen(colour, 0.6));
        painter.setBrush(colour);
        painter.drawPolygon(polygon);
    }
}
