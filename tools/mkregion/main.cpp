// mkregion: builds a complete data set from a region description.
//   mkregion REGION_DIR OUTPUT_DIR
#include "GroundGrid.h"
#include "JpegWriter.h"
#include "MapPainter.h"
#include "MidiComposer.h"
#include "PaletteQuantizer.h"
#include "PhotoRenderer.h"
#include "RegionPlan.h"
#include "Terrain.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"

#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw RegionError("cannot write " + file.string());
}

void WriteText(const fs::path& file, const std::string& text)
{
    WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ScrambledJpeg(const QImage& image, const std::string& keyText)
{
    std::vector<std::uint8_t> bytes = EncodeJpeg(image, 88);
    KeyStream keys;
    keys.SeedFromText(keyText);
    JpegKeyRuns(keys).Apply(bytes.data(), bytes.size());
    return bytes;
}

void WriteTiles(const fs::path& out, const IndexedImage& map)
{
    std::vector<std::uint8_t> palette;
    for (QRgb c : map.palette)
        palette.insert(palette.end(), {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                                       static_cast<std::uint8_t>(qRed(c)), 0});
    for (int c = 0; c < MapTileColumns; ++c) {
        for (int r = 0; r < MapTileRows; ++r) {
            BmpImage tile;
            tile.width = MapTileWidth;
            tile.height = MapTileHeight;
            tile.bitsPerPixel = 8;
            tile.palette = palette;
            tile.pixels.assign(tile.Stride() * MapTileHeight, 0);
            BitmapRows rows = tile.Rows();
            for (int y = 0; y < MapTileHeight; ++y)
                for (int x = 0; x < MapTileWidth; ++x) {
                    const int mx = c * MapTileWidth + x, my = r * MapTileHeight + y;
                    const bool inside = mx < map.width && my < map.height;
                    rows.bits[y * rows.bytesPerLine + x] =
                        inside ? map.indices[static_cast<size_t>(my) * map.width + mx] : 0;
                }
            DescrambleBitmap(rows, TileKeyText(c, r));
            WriteFile(ResolveRelative(out, TileName(c, r)), SerializeBmp(tile));
        }
    }
}

// A count of the photographs on one terminal line, rewritten in place;
// nothing when the output goes to a file or a build log.
class PhotoProgress {
public:
    explicit PhotoProgress(size_t total) : total_(total), terminal_(isatty(fileno(stdout)) != 0) {}
    void OneDone()
    {
        const size_t done = ++done_;
        if (!terminal_)
            return;
        std::lock_guard lock(mutex_);
        std::printf("\rmkregion: photographs %zu / %zu", done, total_);
        std::fflush(stdout);
    }
    void Finish()
    {
        if (terminal_)
            std::printf("\r%40s\r", "");
    }

private:
    size_t total_;
    bool terminal_;
    std::atomic<size_t> done_{0};
    std::mutex mutex_;
};

struct ViewSource {
    size_t place;
    size_t view;
};

void CheckCoastPlaces(const RegionPlan& plan, const TableSet& tables)
{
    for (int i = 0; i < CoastOrder.Count; ++i) {
        const int p = CoastOrder.Places[i];
        if (p >= tables.PlaceCount)
            throw RegionError("the region needs place " + std::to_string(p) + " for the coast tour");
        const PlaceRecord& record = tables.Places[p];
        bool coast = false;
        for (size_t d = 0; d < plan.tables.places.size(); ++d)
            if (plan.tables.places[d].x == record.X && plan.tables.places[d].y == record.Y)
                coast = plan.extras[d].coast;
        if (!coast)
            throw RegionError("place " + std::to_string(p) + " (north to south) must be a coast place");
    }
}

void Build(const fs::path& regionDir, const fs::path& out)
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto report = [&](const char* what) {
        const double s = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("mkregion: %-28s %6.1f s\n", what, s);
        std::fflush(stdout);
    };

    const RegionPlan plan = ReadRegionPlan(regionDir / "region.json");
    if (plan.tables.mapWidth > MapTileColumns * MapTileWidth || plan.tables.mapHeight > MapTileRows * MapTileHeight)
        throw RegionError("the map must fit 6 x 19 tiles of 512 x 256");
    const TableSet tables = BuildTableSet(plan.tables);
    CheckCoastPlaces(plan, tables);
    fs::create_directories(out);
    WriteFile(out / TableFileName, SerializeTableFile(tables));
    WriteText(out / "ExtraText.txt", plan.extraText + "\n");
    if (plan.startHere)
        WriteText(out / "StartHere.txt", *plan.startHere + "\n");
    else
        fs::remove(out / "StartHere.txt");
    WriteFile(out / "000" / "J0.dat", ComposeJingle(plan.jingleSeconds, plan.seed));
    WriteFile(out / "000" / "J1.dat", ComposeShowMusic(plan.showSeconds, plan.seed));
    report("tables and music");

    const Terrain terrain(plan);
    const GroundGrid grid(terrain, plan.tables.mapWidth, plan.tables.mapHeight);
    report("terrain");
    const PaintedMap painted = PaintMap(plan, terrain, grid);
    WriteFile(out / "Tolulu.jpg", ScrambledJpeg(painted.miniMap, "Tolu"));
    report("map painted");
    WriteTiles(out, Quantize(painted.map, DotColour));
    report("tiles");

    // Picture codes count the views in description order.
    std::vector<ViewSource> sources;
    for (size_t p = 0; p < plan.tables.places.size(); ++p)
        for (size_t v = 0; v < plan.tables.places[p].views.size(); ++v)
            sources.push_back({p, v});
    const auto& views = tables.Views;
    std::vector<std::vector<std::uint8_t>> photos(views.size());
    PhotoProgress progress(views.size());
    ForEachRow(static_cast<int>(views.size()), [&](int v) {
        const int n = std::atoi(std::string(views[v].PictureCode, 4).c_str()) - 1000;
        const ViewSource& source = sources.at(static_cast<size_t>(n));
        const PlaceDescription& place = plan.tables.places[source.place];
        const ViewExtras& extras = plan.extras[source.place].views[source.view];
        Camera camera;
        camera.x = place.x + 0.5;
        camera.y = place.y + 0.5;
        camera.bearingDegrees = extras.bearingDegrees;
        camera.width = extras.portrait ? 400 : 768;
        camera.height = extras.portrait ? 600 : 512;
        camera.mood = static_cast<unsigned>(n) * 7 + source.place;
        camera.subject = extras.subject;
        const std::string key(KeyTextOfPath(PicturePathOfCode(views[v].PictureCode)));
        photos[v] = ScrambledJpeg(RenderPhoto(terrain, grid, camera), key);
        progress.OneDone();
    });
    progress.Finish();
    for (size_t v = 0; v < views.size(); ++v)
        WriteFile(ResolveRelative(out, PicturePathOfCode(views[v].PictureCode)), photos[v]);
    report("photographs");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkregion REGION_DIR OUTPUT_DIR\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
        Build(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkregion: %s\n", e.what());
        return 1;
    }
    return 0;
}
