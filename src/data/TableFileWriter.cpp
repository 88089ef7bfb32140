/*
 * Turns a RegionDescription into a TableSet, and a TableSet into the bytes of a table file.
 * BuildTableSet first checks the description against the format's limits. It then orders places
 * north to south (ties west to east), lays out each place's views as one group in case-folded
 * order of name plus separator, chains the groups through NextGroupStart, and fills the east-west
 * table and the Y lookup. It swaps the new set into the program-wide Tables just long enough for
 * NameIndexFor and NeighbourFlagsOf to read it, then swaps back. SerializeTableFile writes the
 * header text, four counts and each table, each part followed by a four-byte marker.
 */
#include "data/TableFileWriter.h"

#include "data/DerivedIndexes.h"
#include "data/TableFile.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Throws on the first limit broken, checking each place in turn, so a nameless place with a bad
// view count is reported by the views message rather than the name one.
void CheckRegion(const RegionDescription& region)
{
    if (region.separator.size() != 2)
        throw RegionError("the separator must be two characters");
    if (region.places.size() < 20 || region.places.size() > 32000)
        throw RegionError("a region needs 20 to 32000 places");
    if (region.mapWidth < 1000 || region.mapWidth > 32000 || region.mapHeight < 1000 || region.mapHeight > 32000)
        throw RegionError("map sides must be 1000 to 32000 pixels");
    size_t views = 0;
    for (const auto& place : region.places) {
        if (place.x < 0 || place.x >= region.mapWidth || place.y < 0 || place.y >= region.mapHeight)
            throw RegionError("place outside the map: " + place.name);
        if (place.views.empty() || place.views.size() > MaxViewsPerPlace)
            throw RegionError("a place needs 1 to 110 views: " + place.name);
        if (place.name.empty())
            throw RegionError("a place needs a name");
        views += place.views.size();
    }
    if (views < 50 || views > 32000)
        throw RegionError("a region needs 50 to 32000 views");
}

// Lays out Text as name, two separator bytes, title, two bytes, caption and a final NUL; for name
// "Bath" and title "Abbey", titleOffset is 4 + 2 = 6 and captionOffset is 6 + 5 + 2 = 13.
ViewRecord MakeView(const std::string& name, const std::string& separator, const ViewDescription& view, int place)
{
    // Value-initialising zero-fills Text, so the bytes left after the title and after the caption
    // are the NULs that end them.
    ViewRecord record{};
    const size_t titleOffset = name.size() + 2;
    const size_t captionOffset = titleOffset + view.title.size() + 2;
    // The extra byte holds the caption's NUL, and the 255 bound keeps captionOffset within the
    // byte it is stored in.
    if (captionOffset + view.caption.size() + 1 > ViewTextSize || captionOffset > 255)
        throw RegionError("name, title and caption too long for a view of " + name);
    if (view.pictureCode.size() != 4)
        throw RegionError("a picture code has four characters: " + name);
    std::memcpy(record.Text, name.data(), name.size());
    std::memcpy(record.Text + name.size(), separator.data(), 2);
    std::memcpy(record.Text + titleOffset, view.title.data(), view.title.size());
    std::memcpy(record.Text + captionOffset, view.caption.data(), view.caption.size());
    std::memcpy(record.PictureCode, view.pictureCode.data(), 4);
    record.CategoryMaskA = view.maskA;
    // The stored mask always starts with MatchedBit clear, whatever the description set.
    record.CategoryMaskB = view.maskB & ~MatchedBit;
    record.PlaceIndex = static_cast<std::int16_t>(place);
    record.TitleOffset = static_cast<std::uint8_t>(titleOffset);
    record.CaptionOffset = static_cast<std::uint8_t>(captionOffset);
    record.Year = view.year;
    // Every view ends its group chain here; BuildTableSet overwrites this on each group's first
    // view except the last group's.
    record.NextGroupStart = -1;
    return record;
}

// Entry y names the first place of the nearest row of places; on equal
// distances the row to the north.
void FillYLookup(TableSet& t)
{
    // Relies on places already sorted by Y: each place maps to the first place of its run of equal
    // Y.
    std::vector<int> firstOfRow(static_cast<size_t>(t.PlaceCount));
    for (int i = 0; i < t.PlaceCount; ++i)
        firstOfRow[i] = (i > 0 && t.Places[i].Y == t.Places[i - 1].Y) ? firstOfRow[i - 1] : i;
    t.YLookup.assign(static_cast<size_t>(t.MapHeight), 0);
    int below = 0; // first place with Y >= y
    for (int y = 0; y < t.MapHeight; ++y) {
        while (below < t.PlaceCount && t.Places[below].Y < y)
            ++below;
        int entry = below < t.PlaceCount ? below : firstOfRow[t.PlaceCount - 1];
        // Places at Y 10 and 20 with y = 15 give 5 <= 5, so the row at 10 wins; at y = 16, 6 > 4
        // picks the row at 20. Past the last place, below equals PlaceCount and the last row is
        // used.
        if (below > 0 && (below == t.PlaceCount || y - t.Places[below - 1].Y <= t.Places[below].Y - y))
            entry = firstOfRow[below - 1];
        t.YLookup[static_cast<size_t>(y)] = static_cast<std::int16_t>(entry);
    }
}

// Writes each object's raw bytes in host order, padding included, XORed with key; a key of 0
// leaves them plain.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T* data, size_t count, std::uint8_t key)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    for (size_t i = 0; i < sizeof(T) * count; ++i)
        out.push_back(bytes[i] ^ key);
}

void AppendMarker(std::vector<std::uint8_t>& out, const char* marker)
{
    // The three-character literal's terminating NUL is the fourth byte written.
    out.insert(out.end(), marker, marker + 4);
}

} // namespace

TableSet BuildTableSet(const RegionDescription& region)
{
    CheckRegion(region);
    const int placeCount = static_cast<int>(region.places.size());

    // Place table order: north to south.
    std::vector<int> byY(region.places.size());
    std::iota(byY.begin(), byY.end(), 0);
    // Stable, so places at identical coordinates keep the description's order.
    std::stable_sort(byY.begin(), byY.end(), [&](int a, int b) {
        const auto& pa = region.places[a];
        const auto& pb = region.places[b];
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });

    TableSet t;
    t.HeaderText = region.headerText;
    t.MapWidth = region.mapWidth;
    t.MapHeight = region.mapHeight;
    t.PlaceCount = placeCount;
    t.Places.assign(static_cast<size_t>(placeCount), PlaceRecord{});
    for (int p = 0; p < placeCount; ++p) {
        const auto& source = region.places[byY[p]];
        PlaceRecord& place = t.Places[p];
        place.X = static_cast<std::int16_t>(source.x);
        place.Y = static_cast<std::int16_t>(source.y);
        place.ShowFlags = source.showFlags;
        // Only the NoMapDot bit is set now; the computed neighbour flags are ORed in once the set
        // is complete.
        place.NeighbourFlags = source.noMapDot ? NoMapDot : 0;
    }

    // View groups in the order the name lookup walks them: by header text,
    // so "London Gov, ..." comes before "London, ...".
    std::vector<int> alphabetical(static_cast<size_t>(placeCount));
    std::iota(alphabetical.begin(), alphabetical.end(), 0);
    auto headerStart = [&](int p) { return LowerAscii(region.places[byY[p]].name + region.separator); };
    // Stable, so places whose keys are equal keep their north-to-south order.
    std::stable_sort(alphabetical.begin(), alphabetical.end(),
                     [&](int a, int b) { return headerStart(a) < headerStart(b); });
    for (size_t i = 0; i < alphabetical.size(); ++i) {
        const int p = alphabetical[i];
        const auto& source = region.places[byY[p]];
        // Fits in int16 because CheckRegion caps the total views at 32000.
        const auto first = static_cast<std::int16_t>(t.Views.size());
        t.Places[p].FirstView = first;
        for (const auto& view : source.views)
            t.Views.push_back(MakeView(source.name, region.separator, view, p));
        // The last group's first view keeps -1, which ends the chain.
        if (i + 1 < alphabetical.size())
            t.Views[first].NextGroupStart = static_cast<std::int16_t>(t.Views.size());
    }
    t.ViewCount = static_cast<int>(t.Views.size());

    std::vector<int> byX(static_cast<size_t>(placeCount));
    std::iota(byX.begin(), byX.end(), 0);
    std::stable_sort(byX.begin(), byX.end(), [&](int a, int b) {
        return t.Places[a].X != t.Places[b].X ? t.Places[a].X < t.Places[b].X : t.Places[a].Y < t.Places[b].Y;
    });
    for (int i = 0; i < placeCount; ++i) {
        const int p = byX[i];
        t.EastWestTable.push_back({t.Places[p].X, t.Places[p].Y, static_cast<std::int16_t>(p)});
        // EastWestPos links each place back to its entry, which the validation checks from both
        // sides.
        t.Places[p].EastWestPos = static_cast<std::int16_t>(i);
    }
    FillYLookup(t);
    t.Ready = true;

    // The queries read the program-wide tables: lend them this set.
    std::swap(Tables, t);
    Tables.NameIndex = NameIndexFor(alphabetical);
    for (int p = 0; p < placeCount; ++p)
        Tables.Places[p].NeighbourFlags |= NeighbourFlagsOf(p);
    std::swap(Tables, t);
    return t;
}

std::vector<std::uint8_t> SerializeTableFile(const TableSet& t)
{
    // The header text is NUL-terminated before the first marker.
    std::vector<std::uint8_t> out(t.HeaderText.begin(), t.HeaderText.end());
    out.push_back(0);
    AppendMarker(out, "$$H");
    // Counts go as 32-bit values in the order views, places, height, width.
    const std::int32_t counts[4] = {t.ViewCount, t.PlaceCount, t.MapHeight, t.MapWidth};
    Append(out, counts, 4, 0);
    AppendMarker(out, "$$L");
    Append(out, t.NameIndex.data(), t.NameIndex.size(), 0);
    AppendMarker(out, "$$L");
    Append(out, t.YLookup.data(), t.YLookup.size(), 0);
    AppendMarker(out, "$$E");
    // Only the east-west, place and view tables are XORed with TableSectionKey; the counts and
    // both lookups stay plain.
    Append(out, t.EastWestTable.data(), t.EastWestTable.size(), TableSectionKey);
    AppendMarker(out, "$$N");
    Append(out, t.Places.data(), t.Places.size(), TableSectionKey);
    AppendMarker(out, "$$C");
    Append(out, t.Views.data(), t.Views.size(), TableSectionKey);
    AppendMarker(out, "$$$");
    return out;
}
