/*
 * Collects readable problem lines about a data set instead of stopping at the first one.
 * CheckDataSet first reports a failed table load. It runs the checks that need tables (orders,
 * coast list, view photographs) only when tables could be read, and always runs the fixed picture,
 * tile and music checks. Every check appends to the one shared list. CheckTiles is told whether
 * the tables loaded, so it still reports unreadable tiles but skips the place dot checks.
 */
#include "DataSetCheck.h"

#include "data/DerivedIndexes.h"
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/JpegReader.h"
#include "pictures/KeyStream.h"
#include "pictures/MapTileNames.h"
#include "platform/AppName.h"
#include "platform/AsciiCase.h"
#include "platform/DataFiles.h"
#include "platform/MidiFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace {

using Problems = std::vector<std::string>;

// Labels a place in messages by its index and name.
std::string Place(int p)
{
    return "place " + std::to_string(p) + " (" + std::string(PlaceName(p)) + ")";
}

// Decodes a scrambled JPEG and reports its size, or why it cannot be read.
std::string CheckPicture(const std::string& relative, const std::string& key, int width, int height)
{
    // fclose runs on every return path; the key stream is seeded afresh for each picture from the
    // key text passed in.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenDataFile(relative, "rb"), std::fclose);
    if (!file)
        return relative + ": missing";
    KeyStream keys;
    keys.SeedFromText(key);
    JpegReader reader;
    if (!reader.OpenJpeg(file.get(), keys))
        return relative + ": not a JPEG picture (or the wrong key)";
    // The row buffer below holds three bytes per pixel, so a picture of another size or component
    // count is reported and finished early instead of being read.
    if (reader.Width() != width || reader.Height() != height || reader.Components() != 3) {
        const std::string found = std::to_string(reader.Width()) + " x " + std::to_string(reader.Height()) + " with " +
                                  std::to_string(reader.Components()) + " components";
        reader.FinishJpeg(false);
        return relative + ": " + found + ", expected " + std::to_string(width) + " x " + std::to_string(height) +
               " in colour";
    }
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    bool ok = true;
    // Reading stops at the first row that fails, and ok then tells FinishJpeg whether decoding
    // went through.
    for (int y = 0; y < height && ok; ++y)
        ok = reader.ReadJpegRow(row.data());
    // Warnings are taken before FinishJpeg; a picture that finishes but raised any warning counts
    // as damaged.
    const long warnings = reader.Warnings();
    if (!reader.FinishJpeg(ok))
        return relative + ": does not decode";
    if (warnings > 0)
        return relative + ": damaged or truncated";
    // An empty string means no problem.
    return {};
}

void CheckPhotographs(Problems& problems)
{
    for (int v = 0; v < Tables.ViewCount; ++v) {
        const std::string path = ViewPicturePath(v);
        const std::string key(KeyTextOfPath(path));
        // Portrait views are expected at 400 x 600 and all others at 768 x 512.
        const bool portrait = ViewAt(v).CategoryMaskB & PortraitBit;
        if (auto problem = CheckPicture(path, key, portrait ? 400 : 768, portrait ? 600 : 512); !problem.empty())
            problems.push_back("view " + std::to_string(v) + ": " + problem);
    }
}

// For a missing, unparsable or wrongly sized tile this records its own problem and returns
// nullopt; only a tile that passes is descrambled, with the key for its column and row.
std::optional<BmpImage> LoadTile(int c, int r, Problems& problems)
{
    const std::string name = TileName(c, r);
    std::ifstream in(DataFilePath(name), std::ios::binary);
    if (!in) {
        problems.push_back(name + ": missing");
        return std::nullopt;
    }
    auto image = ParseBmp(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    if (!image) {
        problems.push_back(name + ": not an uncompressed 1, 8 or 24-bit bitmap");
        return std::nullopt;
    }
    if (image->width != MapTileWidth || image->height != MapTileHeight) {
        problems.push_back(name + ": " + std::to_string(image->width) + " x " +
                           std::to_string(image->height) + ", expected 512 x 256");
        return std::nullopt;
    }
    DescrambleBitmap(image->Rows(), TileKeyText(c, r));
    return image;
}

// True when each channel is within 15 of 255, 255, 128: 250, 242, 140 passes, while 250, 239, 128
// fails because green is 16 away.
bool NearDotColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return std::abs(red - 255) <= 15 && std::abs(green - 255) <= 15 && std::abs(blue - 128) <= 15;
}

// 24-bit pixels are stored blue, green, red, hence the reversed indices. 8-bit pixels index a
// palette of 4-byte entries in the same order, and an index past the palette's end is not a dot.
// Any other depth, 1-bit included, never has a dot.
bool PixelIsDot(BmpImage& tile, int x, int y)
{
    BitmapRows rows = tile.Rows();
    const std::uint8_t* row = rows.bits + y * rows.bytesPerLine;
    if (tile.bitsPerPixel == 24)
        return NearDotColour(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    if (tile.bitsPerPixel == 8) {
        const size_t entry = static_cast<size_t>(row[x]) * 4;
        return entry + 2 < tile.palette.size() &&
               NearDotColour(tile.palette[entry + 2], tile.palette[entry + 1], tile.palette[entry]);
    }
    return false;
}

void CheckTiles(Problems& problems, bool tablesLoaded)
{
    std::vector<std::optional<BmpImage>> tiles;
    // Every tile is loaded first, so tile problems are listed even without tables. Tiles go in
    // column by column, which the index column * MapTileRows + row below relies on.
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r)
            tiles.push_back(LoadTile(c, r, problems));
    if (!tablesLoaded)
        return;
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        const PlaceRecord& place = PlaceAt(p);
        // Places flagged NoMapDot have no dot to look for.
        if (place.NeighbourFlags & NoMapDot)
            continue;
        // The tile comes from integer division and the pixel from the remainder; with tiles 512
        // wide, X = 1300 gives column 2, pixel 276.
        const int column = place.X / MapTileWidth, row = place.Y / MapTileHeight;
        if (column >= MapTileColumns || row >= MapTileRows) {
            problems.push_back(Place(p) + ": outside the map's tiles");
            continue;
        }
        auto& tile = tiles[static_cast<size_t>(column * MapTileRows + row)];
        // A tile that failed to load has already been reported, so its places are not checked.
        if (tile && !PixelIsDot(*tile, place.X % MapTileWidth, place.Y % MapTileHeight))
            problems.push_back(Place(p) + ": no dot on the map at its position");
    }
}

void CheckMusic(Problems& problems)
{
    for (const char* name : {"000\\J0.dat", "000\\J1.dat", "000\\UserMusic.mid"}) {
        const auto path = DataFilePath(name);
        // UserMusic.mid is checked only when present, while the two .dat files must exist, parse
        // and play notes.
        const bool optional = std::string(name) == "000\\UserMusic.mid";
        if (optional && !std::filesystem::exists(path))
            continue;
        auto midi = ReadMidiFile(path.string());
        if (!midi)
            problems.push_back(std::string(name) + ": missing or not a standard MIDI file");
        else if (midi->notes == 0)
            problems.push_back(std::string(name) + ": plays no notes");
    }
}

void CheckOrders(Problems& problems)
{
    const TableSet& t = Tables;
    if (t.MapWidth > MapTileColumns * MapTileWidth || t.MapHeight > MapTileRows * MapTileHeight)
        problems.push_back("the map is larger than its 6 x 19 tiles of 512 x 256");
    // Places must be in non-decreasing Y; equal neighbours pass.
    for (int p = 1; p < t.PlaceCount; ++p)
        if (t.Places[p].Y < t.Places[p - 1].Y)
            problems.push_back(Place(p) + ": places are not sorted north to south");
    // Walks PlaceCount east-west entries: they must be in non-decreasing X, and each entry's
    // position must equal its place's.
    for (int i = 0; i < t.PlaceCount; ++i) {
        const EastWestEntry& e = t.EastWestTable[i];
        if (i > 0 && e.X < t.EastWestTable[i - 1].X)
            problems.push_back("east-west entry " + std::to_string(i) + ": not sorted west to east");
        if (e.X != PlaceAt(e.Place).X || e.Y != PlaceAt(e.Place).Y)
            problems.push_back("east-west entry " + std::to_string(i) + ": position differs from " + Place(e.Place));
    }
    // For each map row, the nearest Y distance over all places, found by brute force, is compared
    // with the place YLookup gives. Ties pass, and the first mismatch ends the scan, so one bad
    // table gives one line.
    for (int y = 0; y < t.MapHeight; ++y) {
        int nearest = t.MapHeight;
        for (const PlaceRecord& place : t.Places)
            nearest = std::min(nearest, std::abs(place.Y - y));
        if (std::abs(PlaceAt(t.YLookup[y]).Y - y) != nearest) {
            problems.push_back("Y lookup entry " + std::to_string(y) + ": not a place nearest in Y");
            break;
        }
    }
    std::vector<int> alphabetical;
    // Walks the view groups from view 0 through NextGroupStart until -1, taking each group's
    // place.
    for (int v = 0; v != -1; v = ViewAt(v).NextGroupStart)
        alphabetical.push_back(ViewAt(v).PlaceIndex);
    // The name lookup walks the groups in order of name and separator.
    auto headerStart = [](int p) {
        // The sort key is the lower-cased header of the place's first view, cut at that view's
        // TitleOffset.
        const int first = PlaceAt(p).FirstView;
        return LowerAscii(ViewHeaderText(first).substr(0, ViewAt(first).TitleOffset));
    };
    for (size_t i = 1; i < alphabetical.size(); ++i)
        if (headerStart(alphabetical[i]) < headerStart(alphabetical[i - 1]))
            problems.push_back(Place(alphabetical[i]) + ": views not in alphabetical order of place name");
    // The expected name index is rebuilt from that order and compared entry by entry. Entry i is
    // named by two letters, 'A' + i / 26 then 'A' + i % 26, so entry 27 is BB.
    const auto nameIndex = NameIndexFor(alphabetical);
    for (int i = 0; i < NameIndexSize; ++i)
        if (t.NameIndex[i] != nameIndex[i])
            problems.push_back("name index " + std::string{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)} +
                               ": " + std::to_string(t.NameIndex[i]) + ", expected " + std::to_string(nameIndex[i]));
    // Only the low four bits of NeighbourFlags are compared with the flags derived from the steps.
    for (int p = 0; p < t.PlaceCount; ++p)
        if ((PlaceAt(p).NeighbourFlags & 0x0F) != NeighbourFlagsOf(p))
            problems.push_back(Place(p) + ": neighbour flags do not match the steps");
}

void CheckCoast(Problems& problems)
{
    // The category query runs first so that IsInFoundSet answers for places with a coast view; it
    // leaves the found set replaced.
    FindCategories(CoastViewBit, 0);
    for (int i = 0; i < CoastOrder.Count; ++i) {
        const int p = CoastOrder.Places[i];
        // An out-of-range index is reported without asking IsInFoundSet about it.
        if (p < 0 || p >= Tables.PlaceCount)
            problems.push_back("coast place " + std::to_string(p) + " does not exist");
        else if (!IsInFoundSet(p))
            problems.push_back(Place(p) + ": a coast place without a coast view");
    }
}

} // namespace

std::vector<std::string> CheckDataSet(TableLoadResult loaded)
{
    Problems problems;
    // A load failure is listed first, with the app name filled into its message.
    if (loaded != TableLoadResult::Ok)
        problems.push_back(std::string(TableFileName) + ": " + ExpandAppName(TableLoadMessage(loaded)));
    // Tables the program refuses for orders that disagree are still read
    // here, to say what disagrees.
    const bool tablesLoaded = loaded == TableLoadResult::Ok ||
                              (loaded == TableLoadResult::NotUnderstood && LoadTableFile(TableOrders::Trust) == TableLoadResult::Ok);
    // Tables count as loaded when the first load was Ok, or when a NotUnderstood file loaded on
    // the retry with TableOrders::Trust.
    if (tablesLoaded) {
        CheckOrders(problems);
        CheckCoast(problems);
        CheckPhotographs(problems);
    }
    // This fixed picture is checked whatever the state of the tables.
    if (auto problem = CheckPicture("Tolulu.jpg", "Tolu", 384, 600); !problem.empty())
        problems.push_back(problem);
    CheckTiles(problems, tablesLoaded);
    CheckMusic(problems);
    return problems;
}
