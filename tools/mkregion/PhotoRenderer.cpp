/*
 * Renders a made-up landscape photograph of the terrain seen from a camera, then paints the
 * camera's subject over it. A Renderer picks its light from the camera's mood and frames the
 * subject, which may walk the camera to water or beside it. It then marches each picture column
 * from near to far over the ground grid, filling rows upward so nearer ground hides farther
 * ground, and fills the rows left above with sky. Columns must go left to right, because odd
 * columns reuse their left neighbour's sky. PhotographedSubject repeats the framing's water check
 * so callers learn, without rendering, whether the subject is kept.
 */
#include "PhotoRenderer.h"

#include "Solids.h"
#include "SubjectScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
// Fells look flatter in a picture than to the eye; photographs exaggerate
// the heights a little.
constexpr double Relief = 2.6;
constexpr double CloseRange = 2500; // metres within which small detail shows
// Rows get their edges from partial cover; columns may be rendered over.
constexpr int Supersample = 1;
constexpr double ShoreSearch = 10000; // metres a photographer walks to find water
constexpr double ShoreStep = 10;
constexpr double StepBack = 300;      // metres a photographer steps back from water too close
const Colour RoadColour{158, 152, 130};
constexpr int EdgeSearchSteps = 8; // halvings of the step between samples to find an edge

// Sky colours are 0..255 channels, while ground is a per-channel multiplier that Tint applies to
// surface colours.
struct Light {
    Colour zenith, horizon, sun, ground;
    double sunAzimuth;   // radians, like the bearing
    double sunElevation; // radians
    double haze;         // metres to half visibility
    double clouds;       // cover 0..1
};

// mood % 4 picks the base, and the sun's azimuth is set relative to the view's bearing, so each
// mood lights the scene from the same side of the picture.
Light BaseLight(unsigned mood, double bearing)
{
    switch (mood % 4) {
    case 0: // clear midday
        return {{70, 124, 196}, {196, 214, 232}, {255, 250, 235}, {1.0, 1.0, 1.0}, bearing + 2.4, 0.9, 14000, 0.25};
    case 1: // evening
        return {{64, 92, 160}, {236, 184, 130}, {255, 200, 140}, {1.08, 0.92, 0.78}, bearing + 0.5, 0.18, 9000, 0.35};
    case 2: // soft morning haze
        return {{104, 140, 190}, {214, 220, 226}, {255, 240, 220}, {1.0, 0.98, 0.94}, bearing - 1.2, 0.35, 7000, 0.15};
    default: // broken cloud
        return {{92, 120, 160}, {200, 206, 212}, {240, 240, 236}, {0.92, 0.95, 0.98}, bearing + 1.6, 0.6, 11000, 0.6};
    }
}

// Each view's own weather: the sun, the cloud and the haze vary around the
// mood's.
Light ChooseLight(unsigned mood, double bearing)
{
    Light light = BaseLight(mood, bearing);
    // Two fractions a and b in 0..1 come from multiplying mood by fixed constants and taking bits
    // 8 to 15, so one mood always gives the same light. a turns the sun up to 0.7 rad either way;
    // b moves the cloud by up to 0.2, kept in 0.05..0.8, and scales the haze by 0.75..1.25.
    const double a = ((mood * 2654435761u) >> 8 & 0xFF) / 255.0, b = ((mood * 2246822519u) >> 8 & 0xFF) / 255.0;
    light.sunAzimuth += (a - 0.5) * 1.4;
    light.clouds = std::clamp(light.clouds + (b - 0.5) * 0.4, 0.05, 0.8);
    light.haze *= 0.75 + 0.5 * b;
    return light;
}

Colour Scale(const Colour& c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}

Colour Tint(const Colour& c, const Colour& t)
{
    return {c.r * t.r, c.g * t.g, c.b * t.b};
}

// Smoothstep: 0 below edge0, 1 above edge1, eased between; Smooth(0, 1.5, 0.75) = 0.5.
double Smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How far the photographer walks from (x, y) along the bearing to the first
// water (the sea, when asked), or nothing within reach.
std::optional<double> WaterAlong(const Terrain& terrain, double x, double y, double bearing, bool seaOnly)
{
    // Bearing 0 walks towards smaller y, in 10 m steps converted to map pixels. The result is in
    // metres, and 0 when (x, y) is already on water.
    const double dx = std::sin(bearing) / Terrain::MetresPerPixel, dy = -std::cos(bearing) / Terrain::MetresPerPixel;
    for (double d = 0; d < ShoreSearch; d += ShoreStep) {
        const Water water = terrain.At(x + dx * d, y + dy * d).water;
        if (water == Water::Sea || (water == Water::Lake && !seaOnly))
            return d;
    }
    return std::nullopt;
}

double WalkBearing(const Camera& camera, const SubjectFraming& framing)
{
    // Beside turns the walk a quarter turn clockwise from the view, so the camera meets water at
    // its side and looks along the shore.
    return (camera.bearingDegrees + (framing.shore == ShoreWalk::Beside ? 90 : 0)) * Pi / 180;
}

class Renderer {
public:
    Renderer(const Terrain& terrain, const GroundGrid& grid, const Camera& camera)
        : terrain_(terrain), grid_(grid), camera_(camera), light_(ChooseLight(camera.mood, camera.bearingDegrees * Pi / 180)),
          framing_(FramingOf(camera.subject))
    {
        width_ = camera.width * Supersample;
        height_ = camera.height;
        // 62 degrees across for landscape pictures, 44 for portrait or square ones; focal_ is in
        // output pixels and xFocal_ in supersampled columns.
        const double fov = (camera.width > camera.height ? 62.0 : 44.0) * Pi / 180;
        focal_ = camera.width / 2.0 / std::tan(fov / 2);
        xFocal_ = width_ / 2.0 / std::tan(fov / 2);
        // The horizon sits 40% down the picture; FrameSubject's room and Sky's elevations are
        // measured from it.
        horizon_ = height_ * 0.4;
        // FrameSubject uses focal_ and may move the camera, so it must follow the focal lengths
        // and precede any use of eye_.
        FrameSubject();
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Colour{});
    }

    QImage Render()
    {
        for (int column = 0; column < width_; ++column)
            RenderColumn(column);
        QImage image = Downsample();
        // The subject is painted after downsampling, at output size, on top of the finished
        // terrain.
        if (camera_.drawSubject && camera_.subject.kind != SubjectKind::Landscape)
            PaintSubject(image);
        return image;
    }

private:
    double AheadX(double d) const { return camera_.x + std::sin(Bearing()) * d / Terrain::MetresPerPixel; }
    double AheadY(double d) const { return camera_.y - std::cos(Bearing()) * d / Terrain::MetresPerPixel; }
    double Bearing() const { return camera_.bearingDegrees * Pi / 180; }

    // Where the photographer stands and how far off the subject is: far
    // enough for a tall subject's top to stand clear below the picture's top
    // and a wide one to fit; water subjects from the shore.
    void FrameSubject()
    {
        // room is the pixels between the horizon and a top margin of 7% of the height (portrait)
        // or 9%. A top T metres above the eye at distance D stands T·focal/D pixels up. For
        // 1000×750: focal ≈ 832 and room = 232.5, so a 30 m top with a 1.6 m eye needs about 102
        // m.
        const double room = (0.4 - (camera_.height > camera_.width ? 0.07 : 0.09)) * camera_.height;
        double needed = framing_.distance;
        if (framing_.topHeight > 0)
            needed = std::max(needed, (framing_.topHeight - framing_.eyeHeight) * focal_ / room);
        if (framing_.halfWidth > 0)
            needed = std::max(needed, framing_.halfWidth * focal_ / (camera_.width / 2.0) * 1.05);
        subjectDistance_ = needed;
        if (framing_.shore != ShoreWalk::None) {
            const double walkBearing = WalkBearing(camera_, framing_);
            const auto water = WaterAlong(terrain_, camera_.x, camera_.y, walkBearing, framing_.sea);
            if (!water) {
                // No water within reach: the land alone.
                camera_.subject = {};
                framing_ = FramingOf(camera_.subject);
                subjectDistance_ = 0;
            } else {
                double standOff = framing_.standOff;
                if (framing_.shore == ShoreWalk::Ahead)
                    standOff = std::max(standOff, needed - framing_.distance);
                // The camera walks to standOff metres short of the water; when the water is nearer
                // than that, it steps back, but by at most StepBack metres.
                const double walk = std::max(-StepBack, *water - standOff);
                camera_.x += std::sin(walkBearing) * walk / Terrain::MetresPerPixel;
                camera_.y -= std::cos(walkBearing) * walk / Terrain::MetresPerPixel;
                if (framing_.shore == ShoreWalk::Ahead)
                    subjectDistance_ = *water - walk + framing_.distance;
            }
        }
        flatten_ = camera_.subject.kind != SubjectKind::Landscape;
        // Levelling is full up to 1.3 times the subject distance plus 60 m and gone by 2.5 times
        // plus 300 m: 100 m gives 190 m and 550 m.
        flatNear_ = subjectDistance_ * 1.3 + 60;
        flatFar_ = subjectDistance_ * 2.5 + 300;
        // Distance 0 skips the levelling in GroundHeight, which itself needs standing_.
        standing_ = GroundHeight(camera_.x, camera_.y, 0);
        eye_ = standing_ + framing_.eyeHeight;
    }

    // 0 where the foreground is levelled for the subject, 1 beyond it.
    double Unlevelled(double distance) const
    {
        if (!flatten_)
            return 1;
        const double t = std::clamp((distance - flatNear_) / (flatFar_ - flatNear_), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    }

    void PaintSubject(QImage& image) const
    {
        const double d = subjectDistance_;
        // The subject's base is taken relative to the eye at its distance, with the terrain's own
        // exaggeration and levelling.
        SolidBuilder builder(d, GroundHeight(AheadX(d), AheadY(d), d) - eye_);
        BuildSubject(camera_.subject, camera_.mood, builder);
        const double toSun = light_.sunAzimuth - Bearing();
        SolidLight light;
        // Sun direction in camera space, with x to the right, y up and z ahead, from the sun's
        // azimuth relative to the view.
        light.sun = {std::sin(toSun) * std::cos(light_.sunElevation), std::sin(light_.sunElevation),
                     std::cos(toSun) * std::cos(light_.sunElevation)};
        light.tint = light_.ground;
        light.haze = light_.horizon;
        light.hazeDistance = light_.haze;
        PaintSolids(image, std::move(builder.Faces()), {focal_, camera_.width / 2.0, horizon_}, light);
    }

    double GroundHeight(double x, double y, double distance) const
    {
        return GroundHeight(grid_.Sample(x, y), x, y, distance);
    }

    double GroundHeight(const Ground& g, double x, double y, double distance) const
    {
        if (g.water == Water::Sea)
            return 0;
        // Lakes sit at one fixed exaggerated level, whatever the grid's height.
        if (g.water == Water::Lake)
            return Terrain::LakeLevel * Relief;
        // The land runs down to the sea over its last map pixels: a beach,
        // not a cliff hiding the water below it.
        double h = g.height * Relief * (0.05 + 0.95 * Smooth(0, 1.5, g.shore));
        // Close ground gets bumps and trees that the map's scale cannot show,
        // none at the water's edge, so that the shore stays above the water.
        if (distance < CloseRange) {
            // Detail fades linearly to nothing at CloseRange and is held down near the sea (shore
            // 0..2) and near lake edges (lakeShore 0..0.08).
            const double fade = (1 - distance / CloseRange) * Smooth(0, 2, g.shore) * Smooth(0, 0.08, g.lakeShore);
            h += (terrain_.Detail(x, y) + 14 * terrain_.Woods(g, x, y)) * fade;
        }
        if (flatten_ && distance > 0)
            h = standing_ + (h - standing_) * Unlevelled(distance);
        return h;
    }

    Colour Sky(double elevation, double azimuth) const
    {
        // Horizon-to-zenith gradient over 0..0.6 rad of elevation; the square root makes it change
        // fastest just above the horizon.
        const double t = std::clamp(elevation / 0.6, 0.0, 1.0);
        Colour c = Mix(light_.horizon, light_.zenith, std::sqrt(t));
        // Angle to the sun by the spherical law of cosines, clamped so rounding cannot push acos
        // out of range; the glow falls off as exp(-4·angle).
        const double toSun = std::acos(std::clamp(std::cos(elevation) * std::cos(light_.sunElevation) *
                                                          std::cos(azimuth - light_.sunAzimuth) +
                                                      std::sin(elevation) * std::sin(light_.sunElevation),
                                                  -1.0, 1.0));
        c = Mix(c, light_.sun, 0.5 * std::exp(-toSun * 4));
        if (elevation > 0.005) {
            // Clouds are a layer 1800 m up, and reach is the ground distance where the ray meets
            // it, e.g. 1800 / tan(0.1) ≈ 17.9 km. Noise sampled there is thresholded by the cover
            // and fades with reach over tens of kilometres. Below 0.005 rad no clouds are drawn.
            const double reach = 1800 / std::tan(elevation);
            const double cx = camera_.x + std::sin(azimuth) * reach / Terrain::MetresPerPixel;
            const double cy = camera_.y - std::cos(azimuth) * reach / Terrain::MetresPerPixel;
            const double n = terrain_.Noises().Fractal(cx * 3.1, cy * 5.3, 60, 5);
            const double cover = std::clamp((n + 0.35 - (1 - light_.clouds) * 0.7) * 2.2, 0.0, 1.0);
            const double fade = std::exp(-reach / 40000);
            const Colour cloud = Mix(Scale(light_.horizon, 1.06), {250, 250, 250}, 0.5);
            c = Mix(c, Scale(cloud, 0.92 + 0.1 * n), cover * fade);
        }
        return c;
    }

    Colour Surface(const Ground& g, double x, double y, double distance, double azimuth, bool road) const
    {
        if (g.water != Water::None) {
            // Water mirrors the sky at a low, rippled elevation; the reflection's share rises from
            // 0.45 nearby to 0.6 at 5 km and beyond.
            const double ripple = terrain_.Noises().Fractal(x * 40, y * 8, 1, 2);
            const Colour sky = Sky(0.08 + 0.03 * ripple, azimuth);
            return Mix(terrain_.WaterColour(g), sky, 0.45 + 0.15 * std::clamp(distance / 5000, 0.0, 1.0));
        }
        double nx, ny, nz;
        grid_.Normal(x, y, nx, ny, nz);
        // The normal's horizontal parts are scaled like the heights, and by Unlevelled, so
        // levelled foreground is shaded as flat.
        nx *= Relief * Unlevelled(distance);
        ny *= Relief * Unlevelled(distance);
        if (distance < CloseRange) {
            // Tilt the normal by the slope of the small detail.
            const double e = 0.02, run = 2 * e * Terrain::MetresPerPixel;
            const double k = Unlevelled(distance);
            nx -= (terrain_.Detail(x + e, y) - terrain_.Detail(x - e, y)) / run * nz * k;
            ny -= (terrain_.Detail(x, y + e) - terrain_.Detail(x, y - e)) / run * nz * k;
        }
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= length;
        ny /= length;
        nz /= length;
        // Rise over run, with nz floored at 0.05, so the slope is at most 20 and never divides by
        // zero.
        const double slope = std::sqrt(nx * nx + ny * ny) / std::max(nz, 0.05);
        const Colour c = road ? RoadColour : terrain_.GroundColour(g, x, y, slope, distance < CloseRange / 2);
        const double sx = std::sin(light_.sunAzimuth) * std::cos(light_.sunElevation);
        const double sy = -std::cos(light_.sunAzimuth) * std::cos(light_.sunElevation);
        const double sz = std::sin(light_.sunElevation);
        // Lambert shading over a 0.42 ambient: a face square to the sun gets 1.17 before texture,
        // and a face turned away gets 0.42.
        const double lit = std::max(0.0, nx * sx + ny * sy + nz * sz);
        const double texture = 1 + 0.08 * terrain_.Noises().Fractal(x, y, 0.08, 2);
        return Scale(Tint(c, light_.ground), (0.42 + 0.75 * lit) * texture);
    }

    void RenderColumn(int column)
    {
        // The ray's angle off the view axis, taken at the column's centre.
        const double offset = std::atan((column + 0.5 - width_ / 2.0) / xFocal_);
        const double bearing = camera_.bearingDegrees * Pi / 180;
        const double azimuth = bearing + offset;
        const double dx = std::sin(azimuth), dy = -std::cos(azimuth);
        const double cosOffset = std::cos(offset), sinOffset = std::sin(offset);
        const double roadHalfWidth = framing_.roadWidth / 2;
        // Each sample fills only rows above top, so marching from near to far lets nearer ground
        // hide what lies behind it.
        int top = height_; // rows from here down are drawn
        // The row just above the drawn ones, partly covered by nearer ground.
        int partialRow = -1;
        Colour partialColour;
        double partialCover = 0;
        auto put = [&](int row, const Colour& c) {
            Colour& pixel = pixels_[static_cast<size_t>(row) * width_ + column];
            pixel = row == partialRow ? Mix(c, partialColour, partialCover) : c;
        };
        auto groundAt = [&](double d) {
            return grid_.Sample(camera_.x + dx * d / Terrain::MetresPerPixel, camera_.y + dy * d / Terrain::MetresPerPixel);
        };
        auto draw = [&](double d, const Ground& g) {
            const double x = camera_.x + dx * d / Terrain::MetresPerPixel;
            const double y = camera_.y + dy * d / Terrain::MetresPerPixel;
            // Depth along the view axis rather than along the ray, so flat ground at one depth
            // projects to one row across the picture.
            const double z = d * cosOffset;
            // The earth curves away: far ground sinks below the horizon.
            const double h = GroundHeight(g, x, y, d) - d * d / 12.7e6;
            // The ground's row lies (h - eye)/z·focal below the horizon, clamped at row 0; at 10
            // km the curvature term lowers ground by about 7.9 m.
            const double screen = std::max(0.0, horizon_ - (h - eye_) / z * focal_);
            if (screen >= top)
                return;
            // The road runs straight ahead: ground within half its width of the view axis is road.
            const bool road = std::fabs(d * sinOffset) < roadHalfWidth;
            const Colour surface = Surface(g, x, y, d, azimuth, road);
            // Fog grows with distance toward the horizon colour and never covers more than 90% of
            // the surface.
            const double fog = 1 - std::exp(-d / light_.haze);
            const Colour c = Mix(surface, light_.horizon, fog * 0.9);
            const int first = static_cast<int>(std::ceil(screen));
            for (int row = first; row < top; ++row)
                put(row, c);
            // cover is the fraction of row first - 1 that this sample's ground reaches into.
            const double cover = first - screen;
            // While the partial row is still the same row, a sample covering more of it blends in
            // the earlier colour and takes over; otherwise the row above the new top becomes the
            // partial row.
            if (first - 1 == partialRow && partialRow >= 0 && partialRow < top) {
                if (cover > partialCover) {
                    partialColour = Mix(c, partialColour, partialCover / cover);
                    partialCover = cover;
                }
            } else if (first > 0) {
                partialRow = first - 1;
                partialColour = c;
                partialCover = cover;
            }
            top = first;
        };
        // Water, road, beach or other ground: where the kind changes between
        // two samples, both sides are drawn at the edge itself, or the edge
        // would step with the samples.
        auto kindAt = [&](double d, const Ground& g) {
            if (g.water != Water::None)
                return 2;
            if (std::fabs(d * sinOffset) < roadHalfWidth)
                return 1;
            return Terrain::IsBeach(g, d < CloseRange / 2) ? 3 : 0;
        };
        double previous = 0;
        int previousKind = -1;
        // Steps grow with distance, 1.5 m plus 1% (11.5 m at 1 km); the march ends at 42 km or
        // once the column is full.
        for (double d = 4; d < 42000 && top > 0; d += 1.5 + d * 0.01) {
            const Ground g = groundAt(d);
            const int kind = kindAt(d, g);
            if (previousKind >= 0 && kind != previousKind) {
                double nearSide = previous, farSide = d;
                // Eight halvings narrow the edge to 1/256 of the step between the two samples.
                for (int i = 0; i < EdgeSearchSteps; ++i) {
                    const double middle = (nearSide + farSide) / 2;
                    (kindAt(middle, groundAt(middle)) == previousKind ? nearSide : farSide) = middle;
                }
                draw(nearSide, groundAt(nearSide));
                draw(farSide, groundAt(farSide));
            }
            draw(d, g);
            previous = d;
            previousKind = kind;
        }
        // Sky varies slowly across columns: odd columns take their left
        // neighbour's where that is sky too, which halves the cloud work.
        const bool shareSky = column % 2 == 1;
        for (int row = 0; row < top; ++row) {
            const size_t left = static_cast<size_t>(row) * width_ + column - 1;
            // row + 1 < skyRows_ keeps one row away from the left column's ground, whose partial
            // row may hold ground colour. It reads the column just drawn, so columns must go left
            // to right; column 0 is even and never reads to its left.
            put(row, shareSky && row + 1 < skyRows_ ? pixels_[left] : Sky(std::atan((horizon_ - row) / focal_), azimuth));
        }
        skyRows_ = top;
    }

    QImage Downsample() const
    {
        QImage image(camera_.width, camera_.height, QImage::Format_RGB32);
        for (int y = 0; y < camera_.height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < camera_.width; ++x) {
                Colour sum;
                for (int sx = 0; sx < Supersample; ++sx) {
                    // Averages Supersample neighbouring columns into one output pixel, rounding
                    // and clamping each channel to 0..255.
                    const Colour& c = pixels_[static_cast<size_t>(y) * width_ + x * Supersample + sx];
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
                const double n = Supersample;
                auto channel = [&](double v) { return std::clamp(static_cast<int>(v / n + 0.5), 0, 255); };
                row[x] = qRgb(channel(sum.r), channel(sum.g), channel(sum.b));
            }
        }
        return image;
    }

    const Terrain& terrain_;
    const GroundGrid& grid_;
    // Held by value, because FrameSubject moves the camera and may clear its subject.
    Camera camera_;
    Light light_;
    SubjectFraming framing_;
    int width_, height_;
    double focal_, xFocal_, horizon_, eye_;
    double subjectDistance_ = 0, standing_ = 0;
    int skyRows_ = 0; // rows of sky in the column drawn last
    bool flatten_ = false;
    double flatNear_ = 0, flatFar_ = 1;
    std::vector<Colour> pixels_;
};

} // namespace

// One renderer per picture; its state lasts only for this call.
QImage RenderPhoto(const Terrain& terrain, const GroundGrid& grid, const Camera& camera)
{
    return Renderer(terrain, grid, camera).Render();
}

Subject PhotographedSubject(const Terrain& terrain, const Camera& camera)
{
    // The same water search from the same starting point as FrameSubject, so the answer matches
    // the subject the render keeps.
    const SubjectFraming framing = FramingOf(camera.subject);
    if (framing.shore == ShoreWalk::None ||
        WaterAlong(terrain, camera.x, camera.y, WalkBearing(camera, framing), framing.sea))
        return camera.subject;
    return {};
}
