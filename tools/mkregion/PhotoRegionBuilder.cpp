/*
 * Turns a folder of geotagged JPEGs into a data set, written into a building folder that is
 * finished only at the end. BuildPhotoRegion runs the stages in order: scan, read metadata in
 * parallel, keep positioned photographs, project them onto local ground, choose a plain or user
 * map frame, keep those on the map, then decode and write each view in parallel. The survivors are
 * planned into places and tables, which are written with texts, music and the painted map. Every
 * stage reports dropped photographs to one SkippedPhotographs list, and a shared interrupted flag,
 * set by signals or by a write failure, stops the parallel stages and aborts the build before the
 * folder is finished.
 */
#include "PhotoRegionBuilder.h"

#include "DataSetFiles.h"
#include "MapDrawing.h"
#include "OutputFolder.h"
#include "PaletteQuantizer.h"
#include "ParallelFor.h"
#include "PhotoMapPainter.h"
#include "PhotoMetadata.h"
#include "PhotoRegionPlan.h"
#include "PhotoScan.h"
#include "PlainMapFrame.h"
#include "ProgressLine.h"
#include "RegionText.h"
#include "ViewPicture.h"
#include "WorldFileMap.h"

#include "data/FoundSet.h"
#include "data/MapScale.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/TourTopics.h"
#include "pictures/KeyStream.h"
#include "platform/DataFiles.h"

#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace {

// KeepWhatTheMapHolds drops the latest-taken photographs beyond this count.
constexpr std::size_t MostPhotographs = 32000;

// Ctrl+C or a termination request stops the build between photographs;
// the half-built folder is then removed.
std::atomic<bool> interrupted{false};

// Installs a handler for SIGINT, SIGTERM and SIGHUP that only sets interrupted, and puts the
// previous handlers back when it goes out of scope. Parallel loops check the flag before each
// photograph; ThrowIfInterrupted turns it into a RegionError between stages.
class InterruptWatch {
public:
    InterruptWatch()
    {
        // Cleared first, so a value left over from before does not stop this build.
        interrupted = false;
        struct sigaction action {};
        action.sa_handler = [](int) { interrupted = true; };
        for (std::size_t i = 0; i < std::size(signals_); ++i)
            sigaction(signals_[i], &action, &previous_[i]);
    }
    ~InterruptWatch()
    {
        for (std::size_t i = 0; i < std::size(signals_); ++i)
            sigaction(signals_[i], &previous_[i], nullptr);
    }
    static void ThrowIfInterrupted()
    {
        if (interrupted)
            throw RegionError("interrupted: the data set's folder is left as it was");
    }

private:
    static constexpr int signals_[3] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[3];
};

// The photographs that are left out, with why: in the data set's report
// and, as they are found, on standard error.
class SkippedPhotographs {
public:
    // Add takes the lock so it may be called from several threads; each call also prints the
    // reason at once.
    void Add(const std::string& relative, const std::string& reason)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(relative + ": " + reason);
        std::fprintf(stderr, "mkregion: skipped %s: %s\n", relative.c_str(), reason.c_str());
    }
    std::size_t Count() const { return lines_.size(); }
    std::string Text() const
    {
        std::string text;
        for (const auto& line : lines_)
            text += line + "\n";
        return text;
    }

private:
    std::vector<std::string> lines_;
    std::mutex mutex_;
};

// An empty vector stands both for an empty file and for a read error; MakeViews treats the two
// alike.
std::vector<std::uint8_t> ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        return {};
    return bytes;
}

std::string ParentFolder(const std::string& relative)
{
    // "a/b/c.jpg" gives "a/b"; a file at the top gives an empty folder.
    const auto slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

std::vector<Photograph> ReadPositionedPhotographs(const fs::path& folder, const std::vector<ScannedFile>& files,
                                                  SkippedPhotographs& skipped)
{
    std::vector<ScannedFile> jpegs;
    // Files the scan already rejected are reported with the scan's reason and never read.
    for (const auto& file : files) {
        if (file.problem.empty())
            jpegs.push_back(file);
        else
            skipped.Add(file.relative, file.problem);
    }
    std::vector<PhotoMetadata> facts(jpegs.size());
    ProgressLine progress("reading photographs", jpegs.size());
    // Each index writes only its own slot of facts, so the threads need no lock; once interrupted,
    // the remaining reads are skipped but still counted for the progress line.
    ForEachIndex(static_cast<int>(jpegs.size()), [&](int i) {
        if (!interrupted)
            facts[static_cast<std::size_t>(i)] = ReadPhotoMetadata(folder / jpegs[static_cast<std::size_t>(i)].relative);
        progress.OneDone();
    });
    progress.Finish();
    InterruptWatch::ThrowIfInterrupted();
    std::vector<Photograph> photographs;
    // Results are gathered in scan order, so skips appear in that order; a photograph without a
    // position is reported with the reason ReadPhotoMetadata left in problem.
    for (std::size_t i = 0; i < jpegs.size(); ++i) {
        if (!facts[i].hasPosition) {
            skipped.Add(jpegs[i].relative, facts[i].problem);
            continue;
        }
        Photograph photograph;
        photograph.relative = jpegs[i].relative;
        photograph.folder = ParentFolder(jpegs[i].relative);
        photograph.facts = std::move(facts[i]);
        photographs.push_back(std::move(photograph));
    }
    return photographs;
}

GeoPoint GeoOf(const Photograph& photograph)
{
    return {photograph.facts.latitude, photograph.facts.longitude};
}

// The map's frame and, for the user's map, its picture.
struct ChosenMap {
    // frame owns the frame; exactly one of plain and worldFile points into it, telling which kind
    // was chosen.
    std::unique_ptr<MapFrame> frame;
    const PlainMapFrame* plain = nullptr;
    const WorldFileMapFrame* worldFile = nullptr;
    QImage picture;
    std::string note;
};

ChosenMap ChooseMap(const fs::path& mapPicture, const LocalGround& ground, const std::vector<Photograph>& photographs)
{
    ChosenMap chosen;
    // Without a map picture, a plain frame is fitted around every photograph's ground point.
    if (mapPicture.empty()) {
        std::vector<GroundPoint> points;
        for (const auto& photograph : photographs)
            points.push_back(photograph.ground);
        auto frame = std::make_unique<PlainMapFrame>(ground, points);
        chosen.plain = frame.get();
        chosen.frame = std::move(frame);
        return chosen;
    }
    QImageReader reader(QString::fromStdString(mapPicture.string()));
    // Raises Qt's image allocation limit to 2048 megabytes, so large map pictures can be read.
    QImageReader::setAllocationLimit(2048);
    chosen.picture = reader.read();
    if (chosen.picture.isNull())
        throw RegionError(mapPicture.string() + ": cannot read the map picture (" + reader.errorString().toStdString() + ")");
    chosen.picture = chosen.picture.convertToFormat(QImage::Format_RGB32);
    // The georeference is read for the picture's size in pixels, after the format conversion.
    const Georeference reference = ReadGeoreference(mapPicture, chosen.picture.width(), chosen.picture.height());
    chosen.note = reference.note;
    auto frame = std::make_unique<WorldFileMapFrame>(chosen.picture.width(), chosen.picture.height(), reference);
    chosen.worldFile = frame.get();
    chosen.frame = std::move(frame);
    return chosen;
}

// Keeps the photographs that lie on the map, in the order taken, at most
// as many as the tables hold, each with its picture code.
void KeepWhatTheMapHolds(std::vector<Photograph>& photographs, const MapFrame& frame, SkippedPhotographs& skipped)
{
    std::vector<Photograph> kept;
    for (auto& photograph : photographs) {
        // ToMap gives no point for a position outside the frame.
        const auto point = frame.ToMap(GeoOf(photograph));
        if (!point) {
            skipped.Add(photograph.relative, "outside the map");
            continue;
        }
        photograph.onMap = *point;
        kept.push_back(std::move(photograph));
    }
    // stable_sort keeps the scan order among photographs that TakenBefore does not separate.
    std::stable_sort(kept.begin(), kept.end(), TakenBefore);
    // Those past the cap are the latest taken: with 32,005 kept, the last 5 are reported and cut.
    for (std::size_t i = MostPhotographs; i < kept.size(); ++i)
        skipped.Add(kept[i].relative, "the region holds at most 32,000 photographs");
    if (kept.size() > MostPhotographs)
        kept.resize(MostPhotographs);
    // Picture codes follow the sorted order from index 0.
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i].pictureCode = PhotoPictureCode(i);
    photographs = std::move(kept);
}

fs::path PicturePath(const fs::path& root, const std::string& code)
{
    return ResolveRelative(root, PicturePathOfCode(code.c_str()));
}

void WritePicture(const fs::path& root, const std::string& code, const std::uint8_t* rgb, int width, int height)
{
    const fs::path path = PicturePath(root, code);
    // The JPEG is scrambled with a key taken from its own file name.
    WriteDataFile(path, ScrambledJpeg(rgb, width, height, std::string(KeyTextOfPath(path.filename().string()))));
}

// Decodes, fits and writes every photograph on every core; those that
// fail are reported and dropped. A data set that cannot be written (a full
// disk) stops the build.
void MakeViews(std::vector<Photograph>& photographs, const fs::path& folder, const fs::path& out,
               SkippedPhotographs& skipped)
{
    std::vector<std::string> problems(photographs.size());
    std::string writeFailure;
    std::mutex writeFailureMutex;
    ProgressLine progress("photographs", photographs.size());
    // Each worker touches only its own photograph and its own problems slot; writeFailure alone
    // needs the mutex.
    ForEachIndex(static_cast<int>(photographs.size()), [&](int index) {
        const auto i = static_cast<std::size_t>(index);
        Photograph& photograph = photographs[i];
        if (interrupted)
            return;
        try {
            const std::vector<std::uint8_t> file = ReadWholeFile(folder / photograph.relative);
            // ReadWholeFile's empty result becomes an ordinary per-photograph problem.
            const ViewPicture view = file.empty() ? ViewPicture{false, "empty or unreadable file", false, {}}
                                                  : MakeViewPicture(file, photograph.facts.orientation);
            if (view.ok) {
                photograph.upright = view.upright;
                WritePicture(out, photograph.pictureCode, view.picture.rgb.data(), view.picture.width,
                             view.picture.height);
            } else {
                problems[i] = view.problem;
            }
        } catch (const RegionError& error) {
            // A RegionError comes from writing the data set, so it is kept and interrupted is set
            // so that no other worker starts a photograph; any other exception only drops this
            // one.
            const std::lock_guard lock(writeFailureMutex);
            writeFailure = error.what();
            interrupted = true;
        } catch (const std::exception& error) {
            problems[i] = error.what();
        }
        progress.OneDone();
    });
    progress.Finish();
    // Thrown before ThrowIfInterrupted, so the write failure's message replaces the
    // interruption's.
    if (!writeFailure.empty())
        throw RegionError(writeFailure);
    InterruptWatch::ThrowIfInterrupted();
    std::vector<Photograph> made;
    // Failed photographs are reported in their order; the rest keep their picture codes, which are
    // not renumbered, so gaps can appear.
    for (std::size_t i = 0; i < photographs.size(); ++i) {
        if (problems[i].empty())
            made.push_back(std::move(photographs[i]));
        else
            skipped.Add(photographs[i].relative, problems[i]);
    }
    photographs = std::move(made);
}

// The built tables lent to the program's queries for a moment.
class LentTables {
public:
    // Swaps the built tables into the global Tables that PlaceAt, StepNorth, PlaceName and
    // FindPlaceByName read, and swaps them back on destruction; it also clears ExploreWithinSet.
    explicit LentTables(TableSet& tables) : tables_(tables)
    {
        std::swap(Tables, tables_);
        ExploreWithinSet = false;
    }
    ~LentTables() { std::swap(Tables, tables_); }

private:
    TableSet& tables_;
};

// Each place and its compass neighbours, as indexes into the plan's places.
std::vector<std::pair<int, int>> CompassLinks(TableSet& tables, const PhotoRegionPlan& plan)
{
    // Plan places are keyed by map position, and each table place is matched to its plan index by
    // its X and Y; at() throws when a table place has no planned place there.
    std::map<std::pair<int, int>, int> planned;
    for (std::size_t i = 0; i < plan.places.size(); ++i)
        planned[{plan.places[i].x, plan.places[i].y}] = static_cast<int>(i);
    const LentTables lent(tables);
    auto index = [&](int p) { return planned.at({PlaceAt(p).X, PlaceAt(p).Y}); };
    // Each pair is stored as (smaller, larger) in a set, so two places naming each other give one
    // link: places 3 and 7 as south and north neighbours give {3, 7} once. A negative step means
    // no neighbour that way.
    std::set<std::pair<int, int>> links;
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        if (plan.places[static_cast<std::size_t>(index(p))].spare)
            continue;
        for (int q : {StepNorth(p), StepEast(p), StepSouth(p), StepWest(p)})
            if (q >= 0 && !plan.places[static_cast<std::size_t>(index(q))].spare)
                links.insert({std::min(index(p), index(q)), std::max(index(p), index(q))});
    }
    return {links.begin(), links.end()};
}

// What the Go To box finds the first place by at start: its name, or, when
// another name begins with it, the name and its comma.
std::string StartText(TableSet& tables, const std::string& name)
{
    const LentTables lent(tables);
    // If "Bay" finds another place such as "Bayside", "Bay," is tried next; when neither finds the
    // place itself the result is empty and no StartHere file is written.
    for (const std::string& text : {name, name + ","}) {
        const int q = FindPlaceByName(text);
        if (q >= 0 && PlaceName(q) == name)
            return text;
    }
    return {};
}

// The coast round trip is the format's fixed list of places; each of them
// gets its first view into the coast tour.
void MarkCoastPlaces(TableSet& tables)
{
    // Each coast place's first view gets CoastViewBit in its CategoryMaskA.
    for (int i = 0; i < CoastOrder.Count; ++i) {
        const int p = CoastOrder.Places[i];
        tables.Views[static_cast<std::size_t>(tables.Places[static_cast<std::size_t>(p)].FirstView)].CategoryMaskA |=
            CoastViewBit;
    }
}

fs::path ExecutableFolder()
{
    std::error_code ec;
    // On Linux /proc/self/exe links to the running program; if the link cannot be read the path is
    // empty and the music is looked for under 000 in the working folder.
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

void CopyDemoMusic(const fs::path& out)
{
    // Both music files are required; a missing or empty one stops the build.
    for (const char* name : {"J0.dat", "J1.dat"}) {
        const fs::path from = ExecutableFolder() / "000" / name;
        const std::vector<std::uint8_t> bytes = ReadWholeFile(from);
        if (bytes.empty())
            throw RegionError("the demo's music " + from.string() + " is missing: build the demo data set first");
        WriteDataFile(out / "000" / name, bytes);
    }
}

std::string RegionTitle(const PhotoBuildOptions& options, const fs::path& folder)
{
    // The title option is tried first, then the photograph folder's name, each cut to
    // MostRegionTitleBytes; the first holding a letter is used.
    for (const std::string& candidate : {options.title, folder.filename().string()}) {
        const RegionText title = ToRegionText(candidate, MostRegionTitleBytes);
        if (HasLetter(title.text))
            return title.text;
    }
    return "My photographs";
}

void WriteMap(const fs::path& out, const ChosenMap& chosen, TableSet& tables, const PhotoRegionPlan& plan,
              const std::string& title)
{
    // Only the plain map draws compass links; the user's map gets dots alone.
    const PaintedPhotoMap painted =
        chosen.plain ? PaintPlainPhotoMap(*chosen.plain, plan.places, CompassLinks(tables, plan), title)
                     : PaintOnUserMap(chosen.picture, *chosen.worldFile, plan.places);
    // Tiles are quantised with DotColour kept as the reserved palette entry.
    WriteMapTiles(out, Quantize(painted.map, DotColour));
    WriteDataFile(out / "Tolulu.jpg", ScrambledJpeg(painted.miniMap, "Tolu"));
    const QImage overview = painted.overview.convertToFormat(QImage::Format_RGB888);
    // Every spare picture code gets the same overview, each scrambled with its own path's key.
    for (const auto& code : plan.spareCodes)
        WriteDataFile(PicturePath(out, code),
                      ScrambledJpeg(overview, std::string(KeyTextOfPath(PicturePath(out, code).filename().string()))));
}

std::string MapScaleText(double metresPerPixel)
{
    char text[40];
    // %.6g keeps six significant digits: 12.3456789 metres a pixel is written as "12.3457".
    std::snprintf(text, sizeof text, "%.6g\n", metresPerPixel);
    return text;
}

std::string TourTitlesText(const std::vector<std::string>& titles)
{
    std::string text;
    for (const auto& title : titles)
        text += title + "\n";
    return text;
}

} // namespace

void BuildPhotoRegion(const PhotoBuildOptions& options)
{
    std::error_code ec;
    if (!fs::is_directory(options.photos, ec))
        throw RegionError(options.photos.string() + ": no such folder");
    // The photograph folder is made absolute and canonical before it is handed to OutputFolder and
    // the scan.
    const fs::path photos = fs::weakly_canonical(fs::absolute(options.photos));
    OutputFolder folder(options.out, photos);
    const InterruptWatch watch;
    // Must precede the parallel metadata reads.
    PrepareMetadataReading();
    SkippedPhotographs skipped;

    const auto files = ScanPhotoFolder(photos, {folder.Final(), folder.Building()});
    std::vector<Photograph> photographs = ReadPositionedPhotographs(photos, files, skipped);
    if (photographs.empty())
        throw RegionError("no usable photograph in " + options.photos.string() + " (" + WithThousands(files.size()) +
                          " files looked at): a photograph needs a GPS position");
    std::vector<GeoPoint> positions;
    for (const auto& photograph : photographs)
        positions.push_back(GeoOf(photograph));
    // The local ground is fitted to every positioned photograph, including any later dropped as
    // off the map or undecodable.
    const LocalGround ground(positions);
    for (auto& photograph : photographs)
        photograph.ground = ground.ToGround(GeoOf(photograph));
    // A plain frame needs ground points, so the map is chosen only after they are set.
    const ChosenMap chosen = ChooseMap(options.map, ground, photographs);
    KeepWhatTheMapHolds(photographs, *chosen.frame, skipped);
    // Views are made after picture codes are assigned, since each is written under its code.
    MakeViews(photographs, photos, folder.Building(), skipped);
    // Checked again, since every remaining photograph may have failed to decode.
    if (photographs.empty())
        throw RegionError("no usable photograph in " + options.photos.string() + ": see the reasons above");

    PhotoRegionOptions regionOptions;
    regionOptions.title = RegionTitle(options, photos);
    regionOptions.topFolderName = photos.filename().string();
    regionOptions.radiusMetres = options.radiusMetres;
    const PhotoRegionPlan plan = PlanPhotoRegion(photographs, *chosen.frame, regionOptions);
    TableSet tables = BuildTableSet(plan.tables);
    // Applied to the built tables before they are serialised, so the coast marks are written.
    MarkCoastPlaces(tables);
    const fs::path& out = folder.Building();
    WriteDataFile(out / TableFileName, SerializeTableFile(tables));
    WriteDataText(out / "ExtraText.txt", regionOptions.title + "\n");
    if (const std::string start = StartText(tables, plan.firstPlace); !start.empty())
        WriteDataText(out / "StartHere.txt", start + "\n");
    WriteDataText(out / TourTitlesFileName, TourTitlesText(plan.tourTitles));
    WriteDataText(out / MapScaleFileName, MapScaleText(chosen.frame->MetresPerMapPixel()));
    CopyDemoMusic(out);
    // Written after the tables are built, since CompassLinks queries them.
    WriteMap(out, chosen, tables, plan, regionOptions.title);
    // Written after the last stage that can skip photographs, so the report is complete.
    WriteDataText(out / SkippedReportName, skipped.Text());
    // A last check before Finish, so a build stopped during the writes is never finished.
    InterruptWatch::ThrowIfInterrupted();
    folder.Finish();

    if (!chosen.note.empty())
        std::printf("mkregion: map: %s\n", chosen.note.c_str());
    for (const auto& note : plan.notes)
        std::printf("mkregion: %s\n", note.c_str());
    // The summary counts the photographs that made it into views and the tables' places.
    std::printf("mkregion: %s photographs in %s places, %zu tours, in %s", WithThousands(photographs.size()).c_str(),
                WithThousands(tables.PlaceCount).c_str(), plan.keywordTours, folder.Final().c_str());
    if (skipped.Count() > 0)
        std::printf("; %s files skipped (listed in %s)", WithThousands(skipped.Count()).c_str(),
                    (folder.Final() / SkippedReportName).c_str());
    std::printf("\n");
}
