#include "PhotoRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
// Fells look flatter in a picture than to the eye; photographs exaggerate
// the heights a little.
constexpr double Relief = 2.6;
constexpr double CloseRange = 2500; // metres within which small detail shows
// Columns are rendered twice over; rows get their edges from partial cover.
constexpr int Supersample = 2;

struct Light {
    Colour zenith, horizon, sun, ground;
    double sunAzimuth;   // radians, like the bearing
    double sunElevation; // radians
    double haze;         // metres to half visibility
    double clouds;       // cover 0..1
};

Light ChooseLight(unsigned mood, double bearing)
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

Colour Scale(const Colour& c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}

Colour Tint(const Colour& c, const Colour& t)
{
    return {c.r * t.r, c.g * t.g, c.b * t.b};
}

class Renderer {
public:
    Renderer(const Terrain& terrain, const GroundGrid& grid, const Camera& camera)
        : terrain_(terrain), grid_(grid), camera_(camera), light_(ChooseLight(camera.mood, camera.bearingDegrees * Pi / 180))
    {
        width_ = camera.width * Supersample;
        height_ = camera.height;
        const double fov = (camera.width > camera.height ? 62.0 : 44.0) * Pi / 180;
        focal_ = camera.width / 2.0 / std::tan(fov / 2);
        xFocal_ = width_ / 2.0 / std::tan(fov / 2);
        horizon_ = height_ * 0.4;
        eye_ = GroundHeight(camera.x, camera.y, 0) + 40;
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Colour{});
    }

    QImage Render()
    {
        for (int column = 0; column < width_; ++column)
            RenderColumn(column);
        return Downsample();
    }

private:
    double GroundHeight(double x, double y, double distance) const
    {
        const Ground& g = grid_.Nearest(x, y);
        if (g.water == Water::Sea)
            return 0;
        double h = grid_.HeightAt(x, y) * Relief;
        if (g.water == Water::Lake)
            return h;
        // Close ground gets bumps and trees that the map's scale cannot show.
        if (distance < CloseRange) {
            const double fade = 1 - distance / CloseRange;
            h += (terrain_.Detail(x, y) + 14 * terrain_.Woods(g, x, y)) * fade;
        }
        return h;
    }

    Colour Sky(double elevation, double azimuth) const
    {
        const double t = std::clamp(elevation / 0.6, 0.0, 1.0);
        Colour c = Mix(light_.horizon, light_.zenith, std::sqrt(t));
        const double toSun = std::acos(std::clamp(std::cos(elevation) * std::cos(light_.sunElevation) *
                                                          std::cos(azimuth - light_.sunAzimuth) +
                                                      std::sin(elevation) * std::sin(light_.sunElevation),
                                                  -1.0, 1.0));
        c = Mix(c, light_.sun, 0.5 * std::exp(-toSun * 4));
        if (elevation > 0.005) {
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

    Colour Surface(double x, double y, double distance, double azimuth) const
    {
        const Ground& g = grid_.Nearest(x, y);
        if (g.water != Water::None) {
            const double ripple = terrain_.Noises().Fractal(x * 40, y * 8, 1, 2);
            const Colour sky = Sky(0.08 + 0.03 * ripple, azimuth);
            return Mix(terrain_.WaterColour(g), sky, 0.45 + 0.15 * std::clamp(distance / 5000, 0.0, 1.0));
        }
        double nx, ny, nz;
        grid_.Normal(x, y, nx, ny, nz);
        nx *= Relief;
        ny *= Relief;
        if (distance < CloseRange) {
            // Tilt the normal by the slope of the small detail.
            const double e = 0.02, run = 2 * e * Terrain::MetresPerPixel;
            nx -= (terrain_.Detail(x + e, y) - terrain_.Detail(x - e, y)) / run * nz;
            ny -= (terrain_.Detail(x, y + e) - terrain_.Detail(x, y - e)) / run * nz;
        }
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= length;
        ny /= length;
        nz /= length;
        const double slope = std::sqrt(nx * nx + ny * ny) / std::max(nz, 0.05);
        Colour c = terrain_.GroundColour(g, x, y, slope, distance < CloseRange / 2);
        const double sx = std::sin(light_.sunAzimuth) * std::cos(light_.sunElevation);
        const double sy = -std::cos(light_.sunAzimuth) * std::cos(light_.sunElevation);
        const double sz = std::sin(light_.sunElevation);
        const double lit = std::max(0.0, nx * sx + ny * sy + nz * sz);
        const double texture = 1 + 0.08 * terrain_.Noises().Fractal(x, y, 0.08, 2);
        return Scale(Tint(c, light_.ground), (0.42 + 0.75 * lit) * texture);
    }

    void RenderColumn(int column)
    {
        const double offset = std::atan((column + 0.5 - width_ / 2.0) / xFocal_);
        const double bearing = camera_.bearingDegrees * Pi / 180;
        const double azimuth = bearing + offset;
        const double dx = std::sin(azimuth), dy = -std::cos(azimuth);
        const double cosOffset = std::cos(offset);
        int top = height_; // rows from here down are drawn
        // The row just above the drawn ones, partly covered by nearer ground.
        int partialRow = -1;
        Colour partialColour;
        double partialCover = 0;
        auto put = [&](int row, const Colour& c) {
            Colour& pixel = pixels_[static_cast<size_t>(row) * width_ + column];
            pixel = row == partialRow ? Mix(c, partialColour, partialCover) : c;
        };
        for (double d = 4; d < 42000 && top > 0; d += 1.5 + d * 0.01) {
            const double x = camera_.x + dx * d / Terrain::MetresPerPixel;
            const double y = camera_.y + dy * d / Terrain::MetresPerPixel;
            const double z = d * cosOffset;
            // The earth curves away: far ground sinks below the horizon.
            const double h = GroundHeight(x, y, d) - d * d / 12.7e6;
            const double screen = std::max(0.0, horizon_ - (h - eye_) / z * focal_);
            if (screen >= top)
                continue;
            const Colour surface = Surface(x, y, d, azimuth);
            const double fog = 1 - std::exp(-d / light_.haze);
            const Colour c = Mix(surface, light_.horizon, fog * 0.9);
            const int first = static_cast<int>(std::ceil(screen));
            for (int row = first; row < top; ++row)
                put(row, c);
            const double cover = first - screen;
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
        }
        for (int row = 0; row < top; ++row)
            put(row, Sky(std::atan((horizon_ - row) / focal_), azimuth));
    }

    QImage Downsample() const
    {
        QImage image(camera_.width, camera_.height, QImage::Format_RGB32);
        for (int y = 0; y < camera_.height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < camera_.width; ++x) {
                Colour sum;
                for (int sx = 0; sx < Supersample; ++sx) {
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
    Camera camera_;
    Light light_;
    int width_, height_;
    double focal_, xFocal_, horizon_, eye_;
    std::vector<Colour> pixels_;
};

} // namespace

QImage RenderPhoto(const Terrain& terrain, const GroundGrid& grid, const Camera& camera)
{
    return Renderer(terrain, grid, camera).Render();
}
