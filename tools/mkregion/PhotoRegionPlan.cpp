/*
 * Turns the photographs, given in the order taken and each with its map point, into a region plan.
 * Nearby photographs are grouped into named places, and each photograph becomes a view with a
 * title, caption, picture code, timeline year and tour bits. Spare places with placeholder views
 * pad the region up to FewestPlaces places and FewestViews views. PlanPhotoRegion sets the order:
 * groups are formed and named, large ones split, spares appended, names made unique, tours
 * planned, and every place takes a map pixel from one shared PixelClaims. Spare views number their
 * picture codes on from the photographs' own.
 */
#include "PhotoRegionPlan.h"

#include "PhotoTours.h"
#include "PlaceGroups.h"
#include "PlaceNames.h"
#include "RegionText.h"

#include "data/Records.h"
#include "data/TimelinePeriods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace {

constexpr std::size_t MostTitleBytes = 60;
constexpr std::size_t ViewTextBytes = 219; // name, separator, title, two ends and caption, without the last NUL
// Rating at or above which a photograph's view is featured, when any photograph reaches it.
constexpr int FeaturedRating = 4;
constexpr const char* SpareName = "Spare";
constexpr const char* SpareTitle = "Overview map";
constexpr const char* SpareCaption =
    "A spare place: a region needs at least 24 places and 50 photographs, and the builder added it to this one.";

// True when the text holds a letter, as HasLetter judges, or an ASCII digit; titles and captions
// of only spaces or punctuation fail it.
bool HasLetterOrDigit(const std::string& text)
{
    return HasLetter(text) || std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2023-07-14 10:32:05" as "14 July 2023, 10:32".
std::string ReadableDate(const std::string& taken)
{
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // hour and minute start at -1 but are read only when all five fields matched.
    int year = 0, month = 0, day = 0, hour = -1, minute = -1;
    // sscanf stops at the first mismatch, so a date without a time gives 3 fields and no time
    // part, e.g. "2023-07-14" gives "14 July 2023".
    const int fields = std::sscanf(taken.c_str(), "%4d-%2d-%2d %2d:%2d", &year, &month, &day, &hour, &minute);
    // An empty result means no usable date; PhotoView then leaves the date out of the caption.
    if (fields < 3 || month < 1 || month > 12)
        return {};
    std::string text = std::to_string(day) + " " + months[month - 1] + " " + std::to_string(year);
    if (fields == 5) {
        char time[8];
        // % 100 keeps each number to two digits, so "HH:MM" plus its NUL fits the 8-byte buffer.
        std::snprintf(time, sizeof time, "%02d:%02d", hour % 100, minute % 100);
        text += std::string(", ") + time;
    }
    return text;
}

// The timeline ends in its last period; photographs of later years, and
// those of no known date, belong there.
std::int16_t TimelineYear(const std::string& taken)
{
    // Years read from the first four characters above PeriodStarts[TimelinePeriodCount] are
    // clamped down to it, and earlier ones pass through; if that entry were 2020, 2023 would
    // become 2020 and 1998 would stay.
    const int last = PeriodStarts[TimelinePeriodCount];
    int year = 0;
    if (std::sscanf(taken.c_str(), "%4d", &year) != 1)
        return static_cast<std::int16_t>(last);
    return static_cast<std::int16_t>(std::min(year, last));
}

// The title falls back from the photograph's own title to its file name's stem to "Photograph",
// each step rejected if it has no letter or digit; the caption gets the bytes the place name and
// title leave.
ViewDescription PhotoView(const Photograph& photograph, const std::string& placeName)
{
    ViewDescription view;
    const std::string fileName = std::filesystem::path(photograph.relative).filename().string();
    view.title = ToRegionText(photograph.facts.title, MostTitleBytes).text;
    if (!HasLetterOrDigit(view.title))
        view.title = ToRegionText(std::filesystem::path(fileName).stem().string(), MostTitleBytes).text;
    if (!HasLetterOrDigit(view.title))
        view.title = "Photograph";
    // Two 2-byte separators: a 10-byte place name and a 20-byte title leave 219 - 10 - 2 - 20 - 2
    // = 185 bytes for the caption.
    const std::size_t captionBytes = ViewTextBytes - placeName.size() - 2 - view.title.size() - 2;
    view.caption = ToRegionText(photograph.facts.description, captionBytes).text;
    if (!HasLetterOrDigit(view.caption)) {
        const std::string date = ReadableDate(photograph.facts.taken);
        // Without a usable description the caption is the file name, followed by ", " and the
        // readable date when the taken text parses.
        view.caption = ToRegionText(fileName + (date.empty() ? "" : ", " + date), captionBytes).text;
    }
    view.pictureCode = photograph.pictureCode;
    view.year = TimelineYear(photograph.facts.taken);
    // Upright photographs are marked as portraits in maskB.
    if (photograph.upright)
        view.maskB |= PortraitBit;
    return view;
}

// Places keep apart by at least a map pixel: a place that lands on a
// taken pixel moves to the nearest free one.
class PixelClaims {
public:
    PixelClaims(int width, int height) : width_(width), height_(height) {}
    // Searches square rings of growing Chebyshev distance around (x, y), each ring row by row from
    // its top left, and takes the first in-bounds pixel not yet claimed. Claiming (5, 5) twice
    // gives (5, 5), then (4, 4). One instance serves the whole plan, so photo places and spares
    // share the same claims.
    std::pair<int, int> Claim(int x, int y)
    {
        for (int ring = 0;; ++ring)
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;
                    const int cx = x + dx, cy = y + dy;
                    if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_ && taken_.insert({cx, cy}).second)
                        return {cx, cy};
                }
    }

private:
    int width_, height_;
    std::set<std::pair<int, int>> taken_;
};

// Mean of the group's photographs' map points, floored to whole pixels; it is called only for
// photo groups, never for spares.
std::pair<int, int> MeanMapPoint(const PlaceGroup& group, const std::vector<Photograph>& photographs)
{
    double x = 0, y = 0;
    for (std::size_t i : group.photographs) {
        x += photographs[i].onMap.x;
        y += photographs[i].onMap.y;
    }
    const double n = static_cast<double>(group.photographs.size());
    return {static_cast<int>(std::floor(x / n)), static_cast<int>(std::floor(y / n))};
}

} // namespace

// Base 36 with a 36^3 offset, so codes start at "1000": n = 0 gives "1000", n = 35 gives "100Z"
// and n = 36 gives "1010".
std::string PhotoPictureCode(std::size_t n)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::size_t value = 36 * 36 * 36 + n;
    std::string code(4, '0');
    for (int i = 3; i >= 0; --i, value /= 36)
        code[static_cast<std::size_t>(i)] = digits[value % 36];
    return code;
}

PhotoRegionPlan PlanPhotoRegion(const std::vector<Photograph>& photographs, const MapFrame& frame,
                                const PhotoRegionOptions& options)
{
    PhotoRegionPlan plan;
    std::vector<PlaceGroup> groups = GroupPlaces(photographs, options.radiusMetres);
    NamePlaces(groups, photographs, options.title, options.topFolderName);
    // Naming runs before splitting, and MakeNamesUnique runs after the spares are appended, so the
    // repeated SpareName entries are included in it.
    groups = SplitLargeGroups(groups, photographs);
    const std::size_t photoPlaces = groups.size();
    // Below FewestPlaces, there are enough spares to reach it; otherwise there is one spare only
    // when photographs are fewer than FewestViews. 20 places give 4 spares; 30 places with 40
    // photographs give 1.
    const std::size_t spares = photoPlaces < FewestPlaces ? FewestPlaces - photoPlaces
                               : photographs.size() < FewestViews ? 1
                                                                  : 0;
    for (std::size_t i = 0; i < spares; ++i)
        groups.push_back({{}, {}, SpareName, true});
    MakeNamesUnique(groups);

    const TourPlan tours = PlanTours(photographs);
    plan.tourTitles = tours.panelTitles;
    plan.keywordTours = tours.keywordTours;
    if (tours.keywordsLeftOut > 0)
        plan.notes.push_back(std::to_string(tours.keywordsLeftOut) +
                             " keywords became no tour (too rare for the tour panels, or not in the code page)");
    // When no photograph is rated FeaturedRating or higher, each place's first view is featured
    // instead.
    const bool anyRated = std::any_of(photographs.begin(), photographs.end(),
                                      [](const Photograph& p) { return p.facts.rating >= FeaturedRating; });

    plan.tables.headerText = ("Photographs: " + options.title).substr(0, 122);
    plan.tables.mapWidth = frame.Width();
    plan.tables.mapHeight = frame.Height();
    PixelClaims pixels(frame.Width(), frame.Height());
    // Spare views make up the shortfall below FewestViews, but at least one per spare place: 4
    // spares and 30 photographs give max(4, 20) = 20.
    const std::size_t spareViews = std::max(spares, FewestViews > photographs.size() ? FewestViews - photographs.size() : 0);
    // Spare picture codes continue from the number of photographs.
    std::size_t nextCode = photographs.size();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const PlaceGroup& group = groups[g];
        PlannedPlace planned;
        PlaceDescription place;
        planned.name = place.name = group.name;
        if (g < photoPlaces) {
            auto [x, y] = MeanMapPoint(group, photographs);
            // The place's pixel is its group's mean point, moved to the nearest free pixel if
            // another place holds it.
            std::tie(planned.x, planned.y) = pixels.Claim(x, y);
            planned.photographs = group.photographs;
            for (std::size_t k = 0; k < group.photographs.size(); ++k) {
                const std::size_t i = group.photographs[k];
                ViewDescription view = PhotoView(photographs[i], place.name);
                view.maskA |= tours.maskA[i];
                view.maskB |= tours.maskB[i];
                if (anyRated ? photographs[i].facts.rating >= FeaturedRating : k == 0)
                    view.maskB |= ShowViewBit;
                // A place is shown when any of its views carries ShowViewBit, whichever mask set
                // it.
                if (view.maskB & ShowViewBit)
                    place.showFlags |= ShowPlaceBit;
                place.views.push_back(view);
            }
        } else {
            // Spares sit in the map's south-east corner, without a dot.
            const std::size_t s = g - photoPlaces;
            planned.spare = true;
            // Spare s asks for the bottom row, two pixels further left than spare s - 1.
            std::tie(planned.x, planned.y) = pixels.Claim(frame.Width() - 1 - 2 * static_cast<int>(s), frame.Height() - 1);
            place.noMapDot = true;
            // Views are shared evenly and the earlier spares take the remainder: 20 views over 3
            // spares gives 7, 7, 6. Only spare groups reach this branch, so spares is non-zero.
            const std::size_t views = spareViews / spares + (s < spareViews % spares ? 1 : 0);
            for (std::size_t v = 0; v < views; ++v) {
                ViewDescription view;
                view.title = SpareTitle;
                view.caption = SpareCaption;
                view.pictureCode = PhotoPictureCode(nextCode++);
                // NoYear keeps spare views out of every timeline span.
                view.year = NoYear;
                plan.spareCodes.push_back(view.pictureCode);
                place.views.push_back(view);
            }
        }
        place.x = planned.x;
        place.y = planned.y;
        plan.tables.places.push_back(std::move(place));
        plan.places.push_back(std::move(planned));
    }
    // The place holding photograph 0, the first taken, becomes firstPlace; spares have no
    // photographs and never match.
    if (!photographs.empty())
        for (const auto& place : plan.places)
            if (!place.photographs.empty() && place.photographs.front() == 0)
                plan.firstPlace = place.name;
    if (spares > 0)
        plan.notes.push_back("added " + std::to_string(spares) + " spare places (" + std::to_string(spareViews) +
                             " views) in the map's south-east corner: a region needs at least 24 places and 50 views");
    return plan;
}
