#include "data/LongAxisScan.h"

#include "data/Tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Distance = std::int64_t;

Distance Square(Distance d)
{
    return d * d;
}

// Visits the positions of an order sorted by coordinateAt, outwards from
// the first one at or after centre, the nearer side first, while
// worthVisiting(distance along the order's axis) holds for that side. The
// positions go a block at a time, so a few past the last worth visiting may
// be visited too: the callers keep the best by a rule that does not depend
// on the order of the visits, and testing every position costs more than
// looking at a few more.
template <typename CoordinateAt, typename WorthVisiting, typename Visit>
void ScanOutwards(int count, int from, int centre, CoordinateAt coordinateAt, WorthVisiting worthVisiting, Visit visit)
{
    constexpr int Block = 8;
    int left = from - 1, right = from;
    for (;;) {
        const Distance leftGap = left >= 0 ? centre - coordinateAt(left) : -1;
        const Distance rightGap = right < count ? coordinateAt(right) - centre : -1;
        const bool leftOpen = leftGap >= 0 && worthVisiting(leftGap);
        const bool rightOpen = rightGap >= 0 && worthVisiting(rightGap);
        if (leftOpen && (!rightOpen || leftGap <= rightGap)) {
            for (const int end = std::max(left - Block, -1); left > end; --left)
                visit(left);
        } else if (rightOpen) {
            for (const int end = std::min(right + Block, count); right < end; ++right)
                visit(right);
        } else {
            return;
        }
    }
}

// The first of count entries, sorted by X, whose X is not below x (a plain
// binary search that stays in range whatever the table holds).
int FirstAtOrAfter(const EastWestEntry* entries, int count, int x)
{
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (entries[middle].X < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The best candidate so far of a compass step: nearest, and on equal
// distances the one whose key the walk it stands in for meets first. Each
// candidate is packed as distance and rank in one number, so the best is a
// plain minimum, taken without a branch.
class ConeChoice {
public:
    explicit ConeChoice(int direction) : direction_(direction) {}

    void Offer(int candidateKey, Distance d, bool inCone)
    {
        const Distance rank = direction_ < 0 ? MostKey - candidateKey : candidateKey;
        best_ = std::min(best_, inCone ? d << RankBits | rank : Nothing);
    }
    // A candidate gap across the step's axis at least as long as the gap
    // along it, so 2 gap² above the best distance can no longer win.
    bool StillReachable(Distance gap, Distance reach) const
    {
        return gap <= reach && 2 * Square(gap) <= (best_ >> RankBits);
    }
    // Whether a candidate at least this far along the step may still win
    // or tie.
    bool MayWinAlong(Distance along) const { return Square(along) <= (best_ >> RankBits); }
    // The best candidate's key, or -1 when none was offered in the cone.
    int Key() const
    {
        if (best_ == Nothing)
            return -1;
        const int rank = static_cast<int>(best_ & MostKey);
        return direction_ < 0 ? MostKey - rank : rank;
    }

private:
    // Keys are place numbers or east-west positions, below 32768.
    static constexpr int RankBits = 16;
    static constexpr int MostKey = (1 << RankBits) - 1;
    static constexpr Distance Nothing = std::numeric_limits<Distance>::max();
    int direction_;
    Distance best_ = Nothing;
};

// Offers an east-west entry as a north (direction -1) or south (+1) step
// from p at (x0, y0).
void OfferNorthSouth(ConeChoice& choice, const EastWestEntry& entry, int p, int x0, int y0, int direction)
{
    const bool onStepSide = direction < 0 ? entry.Place < p : entry.Place > p;
    const Distance along = Square(entry.Y - y0), across = Square(entry.X - x0);
    choice.Offer(entry.Place, along + across, onStepSide && along >= across);
}

// The bands from p's row outwards in the step's direction; within each the
// entries outwards from x0. A band whose nearest row lies farther along the
// step than the best distance ends the search.
int StepNorthSouthByBands(int p, int direction)
{
    const int x0 = PlaceAt(p).X, y0 = PlaceAt(p).Y;
    const int bandCount = static_cast<int>(Tables.BandStarts.size()) - 1;
    ConeChoice choice(direction);
    for (int band = y0 / LatitudeBandRows; band >= 0 && band < bandCount; band += direction) {
        const int top = band * LatitudeBandRows, bottom = top + LatitudeBandRows - 1;
        const Distance nearest = direction < 0 ? std::max(0, y0 - bottom) : std::max(0, top - y0);
        const Distance farthest = direction < 0 ? y0 - top : bottom - y0;
        if (!choice.MayWinAlong(nearest))
            break;
        const EastWestEntry* entries = Tables.BandedEastWest.data() + Tables.BandStarts[static_cast<size_t>(band)];
        const int count = Tables.BandStarts[static_cast<size_t>(band) + 1] - Tables.BandStarts[static_cast<size_t>(band)];
        ScanOutwards(
            count, FirstAtOrAfter(entries, count, x0), x0, [entries](int i) { return entries[i].X; },
            [&](Distance gap) { return choice.StillReachable(gap, farthest); },
            [&](int i) { OfferNorthSouth(choice, entries[i], p, x0, y0, direction); });
    }
    return choice.Key();
}

} // namespace

LongAxis LongAxisOfPlaces()
{
    if (Tables.PlaceCount == 0)
        return LongAxis::None;
    const int wide = Tables.EastWestTable.back().X - Tables.EastWestTable.front().X;
    const int tall = Tables.Places.back().Y - Tables.Places.front().Y;
    if (wide > 2 * tall)
        return LongAxis::WestEast;
    if (tall > 2 * wide)
        return LongAxis::NorthSouth;
    return LongAxis::None;
}

int NearestPlaceByEastWestOrder(int x, int y, int start)
{
    // The place order's walk meets start, then the places north of it
    // nearest first, then those south of it.
    auto walkRank = [start](int n) { return n <= start ? start - n : n; };
    int best = start;
    Distance bestD = Square(PlaceAt(start).X - x) + Square(PlaceAt(start).Y - y);
    ScanOutwards(
        Tables.PlaceCount, FirstAtOrAfter(Tables.EastWestTable.data(), Tables.PlaceCount, x), x,
        [](int i) { return Tables.EastWestTable[static_cast<size_t>(i)].X; },
        [&](Distance gap) { return Square(gap) <= bestD; },
        [&](int i) {
            const EastWestEntry& entry = Tables.EastWestTable[static_cast<size_t>(i)];
            const Distance d = Square(entry.X - x) + Square(entry.Y - y);
            if (d < bestD || (d == bestD && walkRank(entry.Place) < walkRank(best))) {
                best = entry.Place;
                bestD = d;
            }
        });
    return best;
}

void BuildLatitudeBands()
{
    Tables.BandedEastWest.clear();
    Tables.BandStarts.clear();
    if (LongAxisOfPlaces() != LongAxis::WestEast)
        return;
    // A counting sort by band keeps each band in east-west order. Loaded
    // tables hold only rows inside the map.
    std::vector<int> starts(static_cast<size_t>(Tables.MapHeight / LatitudeBandRows + 2), 0);
    for (const EastWestEntry& entry : Tables.EastWestTable)
        ++starts[static_cast<size_t>(entry.Y / LatitudeBandRows + 1)];
    for (size_t b = 1; b < starts.size(); ++b)
        starts[b] += starts[b - 1];
    std::vector<EastWestEntry> banded(Tables.EastWestTable.size());
    std::vector<int> next(starts.begin(), starts.end() - 1);
    for (const EastWestEntry& entry : Tables.EastWestTable)
        banded[static_cast<size_t>(next[static_cast<size_t>(entry.Y / LatitudeBandRows)]++)] = entry;
    Tables.BandedEastWest = std::move(banded);
    Tables.BandStarts = std::move(starts);
}

int StepNorthSouthByEastWestOrder(int p, int direction)
{
    if (!Tables.BandStarts.empty())
        return StepNorthSouthByBands(p, direction);
    const int x0 = PlaceAt(p).X, y0 = PlaceAt(p).Y;
    // No candidate lies farther along the step than the end place of the order.
    const int reach = direction < 0 ? y0 - Tables.Places.front().Y : Tables.Places.back().Y - y0;
    ConeChoice choice(direction);
    ScanOutwards(
        Tables.PlaceCount, PlaceAt(p).EastWestPos, x0,
        [](int i) { return Tables.EastWestTable[static_cast<size_t>(i)].X; },
        [&](Distance gap) { return choice.StillReachable(gap, reach); },
        [&](int i) { OfferNorthSouth(choice, Tables.EastWestTable[static_cast<size_t>(i)], p, x0, y0, direction); });
    return choice.Key();
}

int StepWestEastByPlaceOrder(int p, int direction)
{
    const int x0 = PlaceAt(p).X, y0 = PlaceAt(p).Y;
    const int position = PlaceAt(p).EastWestPos;
    const int reach =
        direction < 0 ? x0 - Tables.EastWestTable.front().X : Tables.EastWestTable.back().X - x0;
    ConeChoice choice(direction);
    ScanOutwards(
        Tables.PlaceCount, p, y0, [](int n) { return PlaceAt(n).Y; },
        [&](Distance gap) { return choice.StillReachable(gap, reach); },
        [&](int n) {
            const int candidatePosition = PlaceAt(n).EastWestPos;
            const bool onStepSide = direction < 0 ? candidatePosition < position : candidatePosition > position;
            const Distance along = Square(PlaceAt(n).X - x0), across = Square(PlaceAt(n).Y - y0);
            choice.Offer(candidatePosition, along + across, onStepSide && along >= across);
        });
    const int key = choice.Key();
    return key == -1 ? -1 : Tables.EastWestTable[static_cast<size_t>(key)].Place;
}
