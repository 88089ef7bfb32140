#pragma once
// The place database in memory, as loaded from the table file.
#include "data/FillLaterAllocator.h"
#include "data/Records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TableSet {
    int ViewCount = 0;
    int PlaceCount = 0;
    int MapHeight = 0;
    int MapWidth = 0;
    std::string HeaderText;
    std::array<std::int16_t, NameIndexSize> NameIndex{};
    TableOf<std::int16_t> YLookup;
    TableOf<EastWestEntry> EastWestTable;
    TableOf<PlaceRecord> Places;
    TableOf<ViewRecord> Views;
    std::string ExtraText;
    std::string PendingStartPlace;
    // The tour panels' titles of a data set whose tours are its own, one a
    // panel; empty for the edition's tours.
    std::vector<std::string> TourTitles;
    // Metres a map pixel from "MapScale.txt"; 0 for the edition's scale.
    double MetresPerMapPixel = 0;
    // For maps whose places spread far wider than tall: the east-west
    // entries again, grouped by bands of rows, each band in east-west order;
    // band b's entries are [BandStarts[b], BandStarts[b + 1]). Worked out at
    // load; empty for other maps and for tables made in memory.
    std::vector<EastWestEntry> BandedEastWest;
    std::vector<int> BandStarts;

    // Set once the whole file has been read and checked.
    bool Ready = false;
};

// The program-wide tables.
extern TableSet Tables;

// Accessors for the fields every query needs.
inline const PlaceRecord& PlaceAt(int p) { return Tables.Places[static_cast<size_t>(p)]; }
inline ViewRecord& ViewAt(int v) { return Tables.Views[static_cast<size_t>(v)]; }
// An upright (portrait) photograph rather than a landscape one.
inline bool ViewIsUpright(int v) { return (ViewAt(v).CategoryMaskB & PortraitBit) != 0; }

// Index one past the last view of place p.
int EndOfPlaceViews(int p);
// The place name: the first TitleOffset - 2 characters of the place's first view.
std::string_view PlaceName(int p);
// The header text (name, separator, title) and the caption of a view.
std::string_view ViewHeaderText(int v);
std::string_view ViewCaption(int v);
std::string_view ViewTitle(int v);

// Frees all tables, as at shutdown.
void FreeTables();
