/*
 * Places a user's map picture on the earth from the world file beside it. ReadGeoreference finds
 * that file by name, ignoring case, and reads its six affine numbers. It then decides whether they
 * are degrees or Web Mercator metres, from a .prj file's text or, without one, from where the
 * picture's corners fall. WorldFileMapFrame keeps that Georeference and a shrink factor that fits
 * the picture into the tile grid. ToMap inverts the affine transform to find a picture pixel and
 * scales it by the shrink. MetresPerMapPixel measures the ground size at the picture's centre and
 * divides by the same shrink.
 */
#include "WorldFileMap.h"

#include "data/TableFileWriter.h"
#include "pictures/MapTileNames.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double WebMercatorRadius = 6378137;

// "map.png" takes "map.pgw", "map.pngw" or "map.wld", in any case.
std::vector<std::string> WorldFileNames(const fs::path& picture)
{
    // Example: "map.png" has extension ".png", giving "map.pgw", then "map.pngw", and always
    // "map.wld" last. An extension shorter than a dot and two letters gets only the .wld name.
    std::string extension = picture.extension().string();
    const std::string stem = picture.stem().string();
    std::vector<std::string> names;
    if (extension.size() >= 3) {
        extension.erase(0, 1);
        names.push_back(stem + "." + extension.front() + extension.back() + "w");
        names.push_back(stem + "." + extension + "w");
    }
    names.push_back(stem + ".wld");
    return names;
}

std::optional<fs::path> FindBeside(const fs::path& picture, const std::vector<std::string>& names)
{
    // The folder is scanned once per name, so an earlier name's match wins. A directory error ends
    // the search with no match rather than throwing.
    std::error_code ec;
    for (const auto& name : names)
        for (fs::directory_iterator it(fs::absolute(picture).parent_path(), ec), end; !ec && it != end; it.increment(ec))
            if (EqualIgnoringAsciiCase(it->path().filename().string(), name) && it->is_regular_file(ec))
                return it->path();
    return std::nullopt;
}

WorldFile ParseWorldFile(const fs::path& file)
{
    std::ifstream in(file);
    // The six numbers come in the world file's own order, a, d, b, e, c, f, which is the order of
    // WorldFile's members.
    double values[6];
    for (double& value : values)
        if (!(in >> value) || !std::isfinite(value))
            throw RegionError(file.string() + ": a world file holds six numbers, one a line");
    WorldFile world{values[0], values[1], values[2], values[3], values[4], values[5]};
    // A zero determinant would make ToMap divide by zero when it inverts the transform.
    if (std::fabs(world.a * world.e - world.b * world.d) < 1e-30)
        throw RegionError(file.string() + ": the world file's pixel size is zero");
    return world;
}

// Where the picture's corners lie in world units.
bool CornersLookLikeDegrees(const WorldFile& w, int width, int height)
{
    // All four corner pixel centres must fall within ±180 and ±90 for the numbers to be read as
    // degrees.
    for (double col : {0.0, width - 1.0})
        for (double row : {0.0, height - 1.0}) {
            const double x = w.a * col + w.b * row + w.c, y = w.d * col + w.e * row + w.f;
            if (std::fabs(x) > 180 || std::fabs(y) > 90)
                return false;
        }
    return true;
}

} // namespace

Georeference ReadGeoreference(const fs::path& picture, int pictureWidth, int pictureHeight)
{
    Georeference reference;
    const auto worldFile = FindBeside(picture, WorldFileNames(picture));
    if (!worldFile)
        throw RegionError(picture.string() + ": no world file beside it (" + WorldFileNames(picture).front() + " or " +
                          picture.stem().string() + ".wld)");
    reference.worldFile = *worldFile;
    reference.world = ParseWorldFile(*worldFile);
    const auto projection = FindBeside(picture, {picture.stem().string() + ".prj"});
    if (projection) {
        std::ifstream in(*projection);
        std::stringstream text;
        text << in.rdbuf();
        const std::string wkt = text.str();
        // Any .prj without a projected system is read as geographic degrees.
        const bool projected = wkt.find("PROJCS") != std::string::npos || wkt.find("PROJCRS") != std::string::npos;
        if (!projected) {
            reference.coordinates = WorldCoordinates::Degrees;
        } else if (wkt.find("Mercator") != std::string::npos || wkt.find("3857") != std::string::npos) {
            reference.coordinates = WorldCoordinates::WebMercator;
        } else {
            throw RegionError(projection->string() + ": a projection the builder does not know; give the map in "
                              "WGS 84 degrees or in Web Mercator metres");
        }
        reference.note = "coordinates from " + projection->filename().string();
    } else if (CornersLookLikeDegrees(reference.world, pictureWidth, pictureHeight)) {
        reference.coordinates = WorldCoordinates::Degrees;
        reference.note = "no .prj file: the world file's numbers read as WGS 84 degrees";
    } else {
        reference.coordinates = WorldCoordinates::WebMercator;
        reference.note = "no .prj file: the world file's numbers read as Web Mercator metres";
    }
    return reference;
}

WorldFileMapFrame::WorldFileMapFrame(int pictureWidth, int pictureHeight, const Georeference& reference)
    : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight), reference_(reference)
{
    const int most[2] = {MapTileColumns * MapTileWidth, MapTileRows * MapTileHeight};
    // Example: a picture twice the grid's width but short enough in height gets shrink 0.5.
    // Pictures that already fit keep 1.
    shrink_ = std::min({1.0, static_cast<double>(most[0]) / pictureWidth, static_cast<double>(most[1]) / pictureHeight});
    onMapWidth_ = std::clamp(static_cast<int>(std::lround(pictureWidth * shrink_)), 1, most[0]);
    onMapHeight_ = std::clamp(static_cast<int>(std::lround(pictureHeight * shrink_)), 1, most[1]);
    // The format's smallest map; a smaller picture leaves plain ground beside it.
    width_ = std::max(onMapWidth_, 1000);
    height_ = std::max(onMapHeight_, 1000);
}

std::optional<MapPoint> WorldFileMapFrame::ToMap(GeoPoint p) const
{
    double x = p.longitude, y = p.latitude;
    if (reference_.coordinates == WorldCoordinates::WebMercator) {
        // Near the poles the tan term grows without bound, so latitudes beyond 85.06 degrees are
        // treated as off the map.
        if (std::fabs(p.latitude) > 85.06)
            return std::nullopt;
        x = WebMercatorRadius * p.longitude * Pi / 180;
        y = WebMercatorRadius * std::log(std::tan(Pi / 4 + p.latitude * Pi / 360));
    }
    const WorldFile& w = reference_.world;
    const double det = w.a * w.e - w.b * w.d;
    const double dx = x - w.c, dy = y - w.f;
    // Pixel centres are whole numbers; the picture spans -0.5 ... size - 0.5.
    const double column = (w.e * dx - w.b * dy) / det + 0.5;
    const double row = (w.a * dy - w.d * dx) / det + 0.5;
    if (!(column >= 0 && row >= 0 && column < pictureWidth_ && row < pictureHeight_))
        return std::nullopt;
    // Picture pixels become map pixels by the same factor used for onMapWidth_ and onMapHeight_.
    return MapPoint{column * shrink_, row * shrink_};
}

double WorldFileMapFrame::MetresPerMapPixel() const
{
    const WorldFile& w = reference_.world;
    const double column = pictureWidth_ / 2.0, row = pictureHeight_ / 2.0;
    const double y = w.d * column + w.e * row + w.f;
    const double area = std::fabs(w.a * w.e - w.b * w.d); // world units squared a picture pixel
    double metres = 0;
    if (reference_.coordinates == WorldCoordinates::Degrees) {
        // A degree of longitude shrinks by cos(latitude), so the pixel's area in square degrees
        // times that cosine, square-rooted and scaled, gives its side in metres.
        metres = std::sqrt(area * std::cos(y * Pi / 180)) * MetresPerDegreeNorth;
    } else {
        const double latitude = std::atan(std::sinh(y / WebMercatorRadius));
        // Mercator metres are stretched by 1 / cos(latitude), so multiplying by the cosine gives
        // ground metres.
        metres = std::sqrt(area) * std::cos(latitude);
    }
    // One map pixel spans 1 / shrink picture pixels, e.g. twice as many metres when shrink is 0.5.
    return metres / shrink_;
}
