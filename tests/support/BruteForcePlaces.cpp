#include "support/BruteForcePlaces.h"

#include "data/Tables.h"

#include <algorithm>
#include <cstdint>

namespace {

using Distance = std::int64_t;

Distance Square(Distance d)
{
    return d * d;
}

struct Best {
    int place = -1;
    Distance distance = 0;
    // Only a strictly nearer candidate replaces the one met first.
    void Offer(int candidate, Distance d)
    {
        if (place == -1 || d < distance) {
            place = candidate;
            distance = d;
        }
    }
};

// Candidate n at (x, y) seen from (x0, y0); northSouth picks the cone.
void OfferInCone(Best& best, int n, int x, int y, int x0, int y0, bool northSouth)
{
    const Distance dx2 = Square(x - x0), dy2 = Square(y - y0);
    if (northSouth ? dy2 >= dx2 : dx2 >= dy2)
        best.Offer(n, dx2 + dy2);
}

// Every place is looked at; those on the step's side are candidates, taken
// in the walk's order so that ties go to the one the walk meets first.
int StepAlongPlaces(int p, int direction)
{
    Best best;
    for (int i = 0; i < Tables.PlaceCount; ++i) {
        const int n = direction < 0 ? Tables.PlaceCount - 1 - i : i;
        if (direction < 0 ? n < p : n > p)
            OfferInCone(best, n, PlaceAt(n).X, PlaceAt(n).Y, PlaceAt(p).X, PlaceAt(p).Y, true);
    }
    return best.place;
}

int StepAlongEastWest(int p, int direction)
{
    Best best;
    const int position = PlaceAt(p).EastWestPos;
    for (int k = 0; k < Tables.PlaceCount; ++k) {
        const int i = direction < 0 ? Tables.PlaceCount - 1 - k : k;
        const EastWestEntry& entry = Tables.EastWestTable[static_cast<size_t>(i)];
        if (direction < 0 ? i < position : i > position)
            OfferInCone(best, entry.Place, entry.X, entry.Y, PlaceAt(p).X, PlaceAt(p).Y, false);
    }
    return best.place;
}

} // namespace

int BruteNearestPlace(int x, int y)
{
    y = std::clamp(y, 0, Tables.MapHeight - 1);
    const int s = Tables.YLookup[static_cast<size_t>(y)];
    Best best;
    auto offer = [&](int n) { best.Offer(n, Square(PlaceAt(n).X - x) + Square(PlaceAt(n).Y - y)); };
    offer(s);
    for (int n = s - 1; n >= 0; --n)
        offer(n);
    for (int n = s + 1; n < Tables.PlaceCount; ++n)
        offer(n);
    return best.place;
}

int BruteStepNorth(int p) { return StepAlongPlaces(p, -1); }
int BruteStepSouth(int p) { return StepAlongPlaces(p, +1); }
int BruteStepWest(int p) { return StepAlongEastWest(p, -1); }
int BruteStepEast(int p) { return StepAlongEastWest(p, +1); }
