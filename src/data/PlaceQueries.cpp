/*
 * Answers the map's place questions from the loaded tables: the nearest place to a point, compass
 * and coast-tour steps, a place's views for the current show, picture paths and name lookups. Each
 * compass step picks a walk over candidates and hands it to NearestInCone. The walk is the
 * found-set links when ExploreWithinSet is set, otherwise the place order or the east-west order.
 * When LongAxisOfPlaces names a long axis, the LongAxisScan queries take over. NearestPlace's scan
 * relies on the place order running by map row, which YLookup indexes.
 */
#include "data/PlaceQueries.h"

#include "data/FoundSet.h"
#include "data/LongAxisScan.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstdint>

bool ExploreWithinSet = false;

namespace {

using Distance = std::int64_t;

// Distances are 64-bit, so squaring coordinate differences across a map up to 32000 pixels wide
// cannot overflow.
Distance Square(Distance d)
{
    return d * d;
}

Distance DistanceToPlace(int p, int x, int y)
{
    return Square(PlaceAt(p).X - x) + Square(PlaceAt(p).Y - y);
}

struct Candidate {
    int place;
    int x;
    int y;
};

// A walk over candidate places in one direction (the place order for north
// and south, the east-west order or the across links for east and west):
// Next() gives the candidate after the last one, or place -1 when they run out.

// Follows found-set links. While the coast tour order is active the across
// links form a ring, so the walk ends after one round.
class LinkWalk {
public:
    LinkWalk(int start, int (*follow)(int)) : current_(start), follow_(follow), stepsLeft_(Tables.PlaceCount) {}
    Candidate Next()
    {
        // stepsLeft_ allows at most PlaceCount calls to follow_. After that, as when follow_ gives
        // -1, the walk is over.
        current_ = stepsLeft_-- > 0 ? follow_(current_) : -1;
        if (current_ == -1)
            return {-1, 0, 0};
        return {current_, PlaceAt(current_).X, PlaceAt(current_).Y};
    }

private:
    int current_;
    int (*follow_)(int);
    int stepsLeft_;
};

class EastWestWalk {
public:
    EastWestWalk(int startPlace, int direction) : position_(PlaceAt(startPlace).EastWestPos), direction_(direction) {}
    Candidate Next()
    {
        // The walk starts at the place's own slot, so the first candidate is its neighbour in the
        // east-west order. Positions come from the entry, not the place table.
        position_ += direction_;
        if (position_ < 0 || position_ >= Tables.PlaceCount)
            return {-1, 0, 0};
        const EastWestEntry& entry = Tables.EastWestTable[static_cast<size_t>(position_)];
        return {entry.Place, entry.X, entry.Y};
    }

private:
    int position_;
    int direction_;
};

class PlaceOrderWalk {
public:
    PlaceOrderWalk(int start, int direction) : current_(start), direction_(direction) {}
    Candidate Next()
    {
        current_ += direction_;
        if (current_ < 0 || current_ >= Tables.PlaceCount)
            return {-1, 0, 0};
        return {current_, PlaceAt(current_).X, PlaceAt(current_).Y};
    }

private:
    int current_;
    int direction_;
};

// The nearest candidate inside the 90-degree cone round the walk's axis,
// stopping once the distance along the axis alone exceeds the best.
template <typename Walk>
int NearestInCone(int p, Walk& walk, bool northSouth)
{
    const int x0 = PlaceAt(p).X, y0 = PlaceAt(p).Y;
    auto along = [&](const Candidate& c) { return northSouth ? Square(c.y - y0) : Square(c.x - x0); };
    auto across = [&](const Candidate& c) { return northSouth ? Square(c.x - x0) : Square(c.y - y0); };

    // Candidates more than 45 degrees off the axis are skipped. The first one inside the cone,
    // boundary included, becomes the first best.
    Candidate c = walk.Next();
    while (c.place != -1 && along(c) < across(c))
        c = walk.Next();
    if (c.place == -1)
        return -1;
    int best = c.place;
    Distance bestD = along(c) + across(c);
    // The loop stops once the along distance alone exceeds bestD; in a walk ordered along the
    // axis, no later candidate can then be nearer. From p at (0,0) walking south: (5,2) lies
    // outside the cone, (1,3) becomes best at 10, and (0,4) with along 16 ends the walk. Only a
    // strictly nearer place replaces the best, so ties go to the one met first.
    for (c = walk.Next(); c.place != -1 && along(c) <= bestD; c = walk.Next()) {
        if (along(c) >= across(c) && along(c) + across(c) < bestD) {
            best = c.place;
            bestD = along(c) + across(c);
        }
    }
    return best;
}

int StepAlong(int p, int direction, int (*follow)(int))
{
    if (ExploreWithinSet) {
        LinkWalk walk(p, follow);
        return NearestInCone(p, walk, true);
    }
    if (LongAxisOfPlaces() == LongAxis::WestEast)
        return StepNorthSouthByEastWestOrder(p, direction);
    PlaceOrderWalk walk(p, direction);
    return NearestInCone(p, walk, true);
}

int StepAcross(int p, int direction, int (*follow)(int))
{
    if (ExploreWithinSet) {
        LinkWalk walk(p, follow);
        return NearestInCone(p, walk, false);
    }
    if (LongAxisOfPlaces() == LongAxis::NorthSouth)
        return StepWestEastByPlaceOrder(p, direction);
    EastWestWalk walk(p, direction);
    return NearestInCone(p, walk, false);
}

bool ValidPlace(int p)
{
    return p >= 0 && p < Tables.PlaceCount;
}

// strnicmp over the typed text's length, against a NUL-terminated text.
int CompareIgnoringCase(std::string_view text, std::string_view typed)
{
    for (size_t i = 0; i < typed.size(); ++i) {
        // Past the end of text a 0 is compared, as at a terminator, so a shorter text orders
        // before a longer typed one.
        const unsigned char a = static_cast<unsigned char>(i < text.size() ? LowerAscii(text[i]) : 0);
        const unsigned char b = static_cast<unsigned char>(LowerAscii(typed[i]));
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
    return 0;
}

} // namespace

int NearestPlace(int x, int y, int radius)
{
    y = std::clamp(y, 0, Tables.MapHeight - 1);
    // s is the place YLookup gives for the clamped row; the two scans start from it and run
    // outwards.
    const int s = Tables.YLookup[static_cast<size_t>(y)];
    if (LongAxisOfPlaces() == LongAxis::WestEast) {
        const int best = NearestPlaceByEastWestOrder(x, y, s);
        return radius == -1 || Square(radius) >= DistanceToPlace(best, x, y) ? best : -1;
    }
    int best = s;
    Distance bestD = DistanceToPlace(s, x, y);
    // Each direction stops once the squared row gap alone is no less than bestD. For (10,10) with
    // s at (12,10), bestD is 4, and a place on row 8 already ends the northward scan. Equal
    // distances keep the earlier find.
    for (int n = s - 1; n >= 0 && Square(y - PlaceAt(n).Y) < bestD; --n) {
        if (const Distance d = DistanceToPlace(n, x, y); d < bestD) {
            best = n;
            bestD = d;
        }
    }
    for (int n = s + 1; n < Tables.PlaceCount && Square(y - PlaceAt(n).Y) < bestD; ++n) {
        if (const Distance d = DistanceToPlace(n, x, y); d < bestD) {
            best = n;
            bestD = d;
        }
    }
    if (radius == -1 || Square(radius) >= bestD)
        return best;
    return -1;
}

int StepNorth(int p)
{
    if (!ValidPlace(p))
        return -1;
    return StepAlong(p, -1, PrevFound);
}

int StepSouth(int p)
{
    if (!ValidPlace(p))
        return -1;
    return StepAlong(p, +1, NextFound);
}

int StepWest(int p)
{
    if (!ValidPlace(p))
        return -1;
    return StepAcross(p, -1, PrevAcross);
}

int StepEast(int p)
{
    if (!ValidPlace(p))
        return -1;
    return StepAcross(p, +1, NextAcross);
}

int StepClockwise(int p)
{
    // Coast steps need the tour order. From a found place they follow the across ring; from any
    // other place they rejoin it at the found place nearest p.
    if (!TourOrderActive || !ValidPlace(p))
        return -1;
    if (IsInFoundSet(p))
        return NextAcross(p);
    return NearestFoundPlace(PlaceAt(p).X, PlaceAt(p).Y, -1);
}

int StepAnticlockwise(int p)
{
    if (!TourOrderActive || !ValidPlace(p))
        return -1;
    if (IsInFoundSet(p))
        return PrevAcross(p);
    return NearestFoundPlace(PlaceAt(p).X, PlaceAt(p).Y, -1);
}

int NextViewOfPlace(int p, int after)
{
    if (!ValidPlace(p))
        return -1;
    const int first = PlaceAt(p).FirstView;
    const int end = EndOfPlaceViews(p);
    // An everywhere show gives only the first view, once; any after other than -1 ends the place.
    if (ShowKind == ShowKindEverywhere)
        return after == -1 ? first : -1;
    // Starting at after + 1 continues past the view last returned. The coast show tests
    // CategoryMaskA and the others CategoryMaskB; an unknown kind ends the search at its first
    // view.
    for (int v = std::max(first, after + 1); v < end; ++v) {
        const ViewRecord& view = ViewAt(v);
        switch (ShowKind) {
        case ShowKindFeatured:
            if (view.CategoryMaskB & ShowViewBit)
                return v;
            break;
        case ShowKindCoast:
            if (view.CategoryMaskA & CoastViewBit)
                return v;
            break;
        case ShowKindLastFound:
            if (view.CategoryMaskB & MatchedBit)
                return v;
            break;
        default:
            return -1;
        }
    }
    return -1;
}

std::string PicturePathOfCode(const char code[4])
{
    const char* c = code;
    return std::string{c[0], '\\', c[0], c[1], '\\', 'P', '0', c[2], c[3]} + ".JPG";
}

std::string ViewPicturePath(int v)
{
    return PicturePathOfCode(ViewAt(v).PictureCode);
}

void FillPlaceNames(std::vector<std::string>& list)
{
    list.clear();
    if (!Tables.Ready)
        return;
    // Following NextGroupStart from view 0 gives one name per place until a link of -1. Each name
    // stops two characters before the title, leaving out the separator.
    for (int v = 0; v != -1; v = ViewAt(v).NextGroupStart)
        list.emplace_back(ViewAt(v).Text, static_cast<size_t>(ViewAt(v).TitleOffset - 2));
}

int FindPlaceByName(std::string_view text)
{
    if (text.empty() || !Tables.Ready)
        return -1;
    const char a = UpperAscii(text[0]);
    const char b = text.size() > 1 ? UpperAscii(text[1]) : 'A';
    if (a < 'A' || a > 'Z' || b < 'A' || b > 'Z')
        return -1;
    // The first two letters, upper-cased, pick the group to start from: "Bar" gives 1 * 26 + 0 =
    // 26. A single letter is paired with A, the first bucket for that initial.
    int v = Tables.NameIndex[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
    int comparison = -1;
    // Groups are walked until a header compares at or past the typed text. The comparison covers
    // only the typed length, so "bar" finds the first group whose header begins "Bar"; anything
    // else returns -1.
    for (; v >= 0; v = ViewAt(v).NextGroupStart) {
        comparison = CompareIgnoringCase(ViewHeaderText(v), text);
        if (comparison >= 0)
            break;
    }
    if (v >= 0 && comparison == 0)
        return ViewAt(v).PlaceIndex;
    return -1;
}
