/*
 * Builds a whole data set from region.json in a fixed order. First the plan is read and checked
 * against the tile grid, the tables are built and checked for the coast tour, and the tables,
 * texts and music are written. Next the terrain is sampled once into a GroundGrid, which both the
 * map painter and the photograph renderer read. The map becomes a scrambled mini-map JPEG and
 * quantized tiles. Finally every view's photograph is rendered in parallel into memory and the
 * files are written afterwards; report prints the seconds elapsed since the start after each
 * stage.
 */
#include "DescribedRegion.h"

#include "DataSetFiles.h"
#include "GroundGrid.h"
#include "MapPainter.h"
#include "MidiComposer.h"
#include "PaletteQuantizer.h"
#include "ParallelFor.h"
#include "PhotoRenderer.h"
#include "ProgressLine.h"
#include "RegionPlan.h"
#include "Terrain.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "pictures/KeyStream.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Links a picture's running number back to the place and view in the description it came from.
struct ViewSource {
    size_t place;
    size_t view;
};

// Every place in CoastOrder must exist in the built tables and must match, by x and y, a described
// place flagged as coast. If several described places share that position, the last one decides.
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

} // namespace

void BuildDescribedRegion(const fs::path& regionDir, const fs::path& out)
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto report = [&](const char* what) {
        const double s = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("mkregion: %-28s %6.1f s\n", what, s);
        std::fflush(stdout);
    };

    const RegionPlan plan = ReadRegionPlan(regionDir / "region.json");
    // The map must fit inside the tile grid, because WriteMapTiles covers only MapTileColumns by
    // MapTileRows tiles.
    if (plan.tables.mapWidth > MapTileColumns * MapTileWidth || plan.tables.mapHeight > MapTileRows * MapTileHeight)
        throw RegionError("the map must fit 6 x 19 tiles of 512 x 256");
    const TableSet tables = BuildTableSet(plan.tables);
    CheckCoastPlaces(plan, tables);
    fs::create_directories(out);
    WriteDataFile(out / TableFileName, SerializeTableFile(tables));
    WriteDataText(out / "ExtraText.txt", plan.extraText + "\n");
    // Removing the file when the plan has no start text keeps a StartHere.txt from an earlier
    // build out of a reused output folder.
    if (plan.startHere)
        WriteDataText(out / "StartHere.txt", *plan.startHere + "\n");
    else
        fs::remove(out / "StartHere.txt");
    WriteDataFile(out / "000" / "J0.dat", ComposeJingle(plan.jingleSeconds, plan.seed));
    WriteDataFile(out / "000" / "J1.dat", ComposeShowMusic(plan.showSeconds, plan.seed));
    report("tables and music");

    const Terrain terrain(plan);
    const GroundGrid grid(terrain, plan.tables.mapWidth, plan.tables.mapHeight);
    report("terrain");
    const PaintedMap painted = PaintMap(plan, terrain, grid);
    WriteDataFile(out / "Tolulu.jpg", ScrambledJpeg(painted.miniMap, "Tolu"));
    report("map painted");
    WriteMapTiles(out, Quantize(painted.map, DotColour));
    report("tiles");

    // Picture codes count the views in description order.
    std::vector<ViewSource> sources;
    // This order must match how picture codes count views: the first view of the first place is
    // number 0.
    for (size_t p = 0; p < plan.tables.places.size(); ++p)
        for (size_t v = 0; v < plan.tables.places[p].views.size(); ++v)
            sources.push_back({p, v});
    const auto& views = tables.Views;
    std::vector<std::vector<std::uint8_t>> photos(views.size());
    ProgressLine progress("photographs", views.size());
    ForEachIndex(static_cast<int>(views.size()), [&](int v) {
        // Reads the first four characters of the picture code as a number and subtracts 1000; for
        // example, "1005" gives n = 5, the sixth view in description order. sources.at throws if n
        // falls outside the list.
        const int n = std::atoi(std::string(views[v].PictureCode, 4).c_str()) - 1000;
        const ViewSource& source = sources.at(static_cast<size_t>(n));
        const PlaceDescription& place = plan.tables.places[source.place];
        const ViewExtras& extras = plan.extras[source.place].views[source.view];
        Camera camera;
        // Adding 0.5 stands the camera at the centre of the place's map pixel.
        camera.x = place.x + 0.5;
        camera.y = place.y + 0.5;
        camera.bearingDegrees = extras.bearingDegrees;
        camera.width = extras.portrait ? 400 : 768;
        camera.height = extras.portrait ? 600 : 512;
        // For example, view 5 of place 2 gives mood 5 * 7 + 2 = 37.
        camera.mood = static_cast<unsigned>(n) * 7 + source.place;
        camera.subject = extras.subject;
        const std::string key(KeyTextOfPath(PicturePathOfCode(views[v].PictureCode)));
        // Each task writes only its own slot photos[v], so the threads share no output. The files
        // are written afterwards on one thread, in view order.
        photos[v] = ScrambledJpeg(RenderPhoto(terrain, grid, camera), key);
        progress.OneDone();
    });
    progress.Finish();
    for (size_t v = 0; v < views.size(); ++v)
        WriteDataFile(ResolveRelative(out, PicturePathOfCode(views[v].PictureCode)), photos[v]);
    report("photographs");
}
