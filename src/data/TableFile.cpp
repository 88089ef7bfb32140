/*
 * Loads the table file and its optional text files into Tables. LoadTableFile opens the file, and
 * ReadTables checks the header text, the four counts and each marked section in file order. It
 * then descrambles and checks the views and the links between the tables. Only after that are the
 * side files read, the found-set links allocated and the latitude bands built, with Tables.Ready
 * set last. Any failure returns a TableLoadResult, whose message TableLoadMessage gives.
 */
#include "data/TableFile.h"

#include "data/FoundSet.h"
#include "data/LongAxisScan.h"
#include "data/MapScale.h"
#include "data/TableOrders.h"
#include "data/TableValidation.h"
#include "data/TourTopics.h"
#include "data/Tables.h"
#include "data/XorBytes.h"
#include "platform/DataFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Lets FileHandle close its file on every return, early failures included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct CountRange {
    int TableSet::*count;
    int low;
    int high;
};

// Listed in the order the file stores its four counts; the member pointers let one loop
// range-check and store each.
constexpr CountRange CountRanges[] = {
    {&TableSet::ViewCount, 50, 32000},
    {&TableSet::PlaceCount, 20, 32000},
    {&TableSet::MapHeight, 1000, 32000},
    {&TableSet::MapWidth, 1000, 32000},
};

bool ReadMarker(std::FILE* file, const char* expected)
{
    char marker[4];
    // Markers are four unscrambled bytes: three characters and the literal's terminating NUL.
    return ReadScrambled(file, marker, sizeof marker, 0) && std::memcmp(marker, expected, 4) == 0;
}

template <typename T>
bool ReadSection(std::FILE* file, const char* marker, T* table, size_t count, std::uint8_t key)
{
    return ReadMarker(file, marker) && ReadScrambled(file, table, sizeof(T) * count, key);
}

// The first line of a text file as a C library line read gives it: at
// most limit characters, the line break kept. Windows line ends count as one.
std::string ReadFirstLine(const char* name, size_t limit)
{
    FileHandle file(OpenDataFile(name, "rb"));
    if (!file)
        return {};
    std::string line;
    int c;
    // A CR followed by LF becomes one LF and a lone CR is kept, so "2.5\r\n" gives "2.5\n". A
    // missing file gives an empty line.
    while (line.size() < limit && (c = std::fgetc(file.get())) != EOF) {
        if (c == '\r') {
            int after = std::fgetc(file.get());
            if (after == '\n')
                c = '\n';
            else if (after != EOF)
                std::ungetc(after, file.get());
        }
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return line;
}

// Descrambles the views a block at a time and checks each block while it
// is still in the cache: the view table is most of the file.
bool DescrambleAndCheckViews()
{
    constexpr size_t BlockViews = 64;
    for (size_t first = 0; first < Tables.Views.size(); first += BlockViews) {
        const size_t count = std::min(BlockViews, Tables.Views.size() - first);
        // The view section was read unscrambled, so it is descrambled here. The first view that
        // fails the check rejects the whole file.
        XorBytes(reinterpret_cast<std::uint8_t*>(&Tables.Views[first]), count * sizeof(ViewRecord), TableSectionKey);
        for (size_t v = first; v < first + count; ++v)
            if (!ViewIsWellFormed(Tables.Views[v], Tables.PlaceCount))
                return false;
    }
    return true;
}

TableLoadResult ReadTables(std::FILE* file, TableOrders orders)
{
    char start[127];
    // The header text must end with a NUL followed by "$$H" and its NUL, all within these 127
    // bytes.
    if (!ReadScrambled(file, start, sizeof start, 0))
        return TableLoadResult::NotUnderstood;
    const void* terminator = std::memchr(start, 0, sizeof start);
    if (!terminator)
        return TableLoadResult::NotUnderstood;
    const size_t textLength = static_cast<size_t>(static_cast<const char*>(terminator) - start);
    if (textLength + 5 > sizeof start || std::memcmp(start + textLength + 1, "$$H", 4) != 0)
        return TableLoadResult::NotUnderstood;
    Tables.HeaderText.assign(start, textLength);

    std::int32_t counts[4];
    // The counts follow that marker: a text of 100 characters puts "$$H" at bytes 101 to 104 and
    // the counts at 105.
    if (std::fseek(file, static_cast<long>(textLength + 5), SEEK_SET) != 0 ||
        !ReadScrambled(file, counts, sizeof counts, 0))
        return TableLoadResult::NotUnderstood;
    // Every count is checked against its range before any table is sized from it.
    for (size_t i = 0; i < 4; ++i) {
        if (counts[i] < CountRanges[i].low || counts[i] > CountRanges[i].high)
            return TableLoadResult::NotUnderstood;
        Tables.*CountRanges[i].count = counts[i];
    }

    try {
        Tables.Views.resize(static_cast<size_t>(Tables.ViewCount));
        Tables.Places.resize(static_cast<size_t>(Tables.PlaceCount));
        Tables.EastWestTable.resize(static_cast<size_t>(Tables.PlaceCount));
        Tables.YLookup.resize(static_cast<size_t>(Tables.MapHeight));
    } catch (const std::bad_alloc&) {
        return TableLoadResult::OutOfMemory;
    }

    // Sections are read in file order: the two "$$L" lookups first, with "$$$" closing the file,
    // and && stops at the first failed read. Only the east-west and place sections are descrambled
    // as they are read.
    const bool sectionsRead =
        ReadSection(file, "$$L", Tables.NameIndex.data(), Tables.NameIndex.size(), 0) &&
        ReadSection(file, "$$L", Tables.YLookup.data(), Tables.YLookup.size(), 0) &&
        ReadSection(file, "$$E", Tables.EastWestTable.data(), Tables.EastWestTable.size(), TableSectionKey) &&
        ReadSection(file, "$$N", Tables.Places.data(), Tables.Places.size(), TableSectionKey) &&
        ReadSection(file, "$$C", Tables.Views.data(), Tables.Views.size(), 0) &&
        ReadMarker(file, "$$$");
    if (!sectionsRead || !DescrambleAndCheckViews() || !TableLinksAreConsistent(Tables))
        return TableLoadResult::NotUnderstood;
    // The sorted orders are checked for agreement only when the caller asks to refuse disagreeing
    // tables.
    if (orders == TableOrders::Refuse && !TableOrdersAgree(Tables))
        return TableLoadResult::NotUnderstood;
    return TableLoadResult::Ok;
}

// One title a panel, without line ends; a longer line is cut, lines past
// the last panel are not read.
std::vector<std::string> ReadTourTitles()
{
    FileHandle file(OpenDataFile(TourTitlesFileName, "rb"));
    std::vector<std::string> titles;
    if (!file)
        return titles;
    std::string line;
    // Reading stops after TourTopicCount lines. CR and NUL bytes are dropped, and longer lines are
    // cut to MostTourTitleLength.
    for (int c; static_cast<int>(titles.size()) < TourTopicCount && (c = std::fgetc(file.get())) != EOF;) {
        if (c == '\n') {
            titles.push_back(line);
            line.clear();
        } else if (c != '\r' && c != 0 && line.size() < MostTourTitleLength) {
            line += static_cast<char>(c);
        }
    }
    // A last line without a line break still counts, and resize pads the missing titles with empty
    // ones.
    if (!line.empty() && static_cast<int>(titles.size()) < TourTopicCount)
        titles.push_back(line);
    titles.resize(static_cast<size_t>(TourTopicCount));
    return titles;
}

// Metres a map pixel, or 0 when the file is missing or says nothing
// sensible (from a centimetre to a thousand kilometres).
double ReadMapScale()
{
    const std::string line = ReadFirstLine(MapScaleFileName, 40);
    char* end = nullptr;
    const double metres = std::strtod(line.c_str(), &end);
    // "2.5\n" gives 2.5. Text that does not start with a number, or a value outside the range such
    // as 0.001, gives 0 and with it the miles bar.
    if (end == line.c_str() || !(metres >= 0.01 && metres <= 1e6))
        return 0;
    return metres;
}

} // namespace

const char* TableLoadMessage(TableLoadResult result)
{
    switch (result) {
    case TableLoadResult::Ok:
        return "";
    case TableLoadResult::CannotOpen:
        return "Cannot read data file - is APPNAME correctly installed?";
    case TableLoadResult::NotUnderstood:
        return "Data file not understood - is APPNAME correctly installed?";
    case TableLoadResult::OutOfMemory:
        return "Out of memory - quit other applications or switch screen to 800 x 600 then try again";
    }
    return "";
}

bool ReadScrambled(std::FILE* file, void* destination, std::size_t n, std::uint8_t key)
{
    if (std::fread(destination, 1, n, file) != n)
        return false;
    // Key 0 leaves the bytes as read; a short read fails before any descrambling.
    if (key != 0)
        XorBytes(static_cast<std::uint8_t*>(destination), n, key);
    return true;
}

TableLoadResult LoadTableFile(TableOrders orders)
{
    FreeTables();
    FileHandle file(OpenDataFile(TableFileName, "rb"));
    if (!file)
        return TableLoadResult::CannotOpen;
    const TableLoadResult result = ReadTables(file.get(), orders);
    file.reset();
    if (result != TableLoadResult::Ok)
        return result;

    // The side files are optional: a missing one leaves empty text, empty titles or a scale of 0.
    Tables.ExtraText = ReadFirstLine("ExtraText.txt", 255);
    Tables.PendingStartPlace = ReadFirstLine("StartHere.txt", 199);
    Tables.TourTitles = ReadTourTitles();
    Tables.MetresPerMapPixel = ReadMapScale();
    try {
        AllocateFoundSetLinks(Tables.PlaceCount);
        // The latitude bands group the loaded east-west entries, so they are built only after the
        // tables are read and checked.
        BuildLatitudeBands();
    } catch (const std::bad_alloc&) {
        return TableLoadResult::OutOfMemory;
    }
    Tables.Ready = true;
    return TableLoadResult::Ok;
}
