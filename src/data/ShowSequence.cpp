/*
 * Keeps the slideshow's remaining places as a doubly linked list threaded through
 * ShowSequenceLinks by place index, with ShowFirst, ShowLast and the count ShowRemaining.
 * BuildShowSequence fills it for a show kind: in place order, or for the coast show as a ring in
 * CoastOrder. TakeNextShowPlace then unlinks each place the show leaves and picks where to go
 * next. It rebuilds the list once it runs down to one place.
 */
#include "data/ShowSequence.h"

#include "data/Tables.h"

std::vector<ShowLinks> ShowSequenceLinks;
int ShowFirst = -1;
int ShowLast = -1;
int ShowRemaining = 0;
int ShowKind = -1;
int SequenceGeneration = -1;
int ShowStartPlace = -1;

namespace {

ShowLinks& Links(int p)
{
    return ShowSequenceLinks[static_cast<size_t>(p)];
}

bool PlaceBelongsToShow(int p, int kind)
{
    switch (kind) {
    case ShowKindFeatured:
        return (PlaceAt(p).ShowFlags & ShowPlaceBit) != 0;
    case ShowKindEverywhere:
        return true;
    case ShowKindLastFound:
        return IsInFoundSet(p);
    default:
        return false;
    }
}

bool InSequence(int p)
{
    // In a linear list ShowFirst is the one listed place with no predecessor, and unlinked places
    // have none either, so it needs its own test.
    return p == ShowFirst || PrevInShow(p) != -1;
}

void LinkCoastRing()
{
    // Starting from the last place closes the ring: the first place's predecessor is the last, and
    // the last's successor is the first.
    int a = CoastOrder.Places[CoastOrder.Count - 1];
    for (int i = 0; i < CoastOrder.Count; ++i) {
        const int p = CoastOrder.Places[i];
        Links(p).PrevInShow = static_cast<std::int16_t>(a);
        Links(a).NextInShow = static_cast<std::int16_t>(p);
        a = p;
    }
    ShowRemaining = CoastOrder.Count;
    ShowFirst = CoastOrder.Places[0];
    ShowLast = CoastOrder.Places[CoastOrder.Count - 1];
}

bool CoastOrderFitsTables()
{
    for (int i = 0; i < CoastOrder.Count; ++i)
        if (CoastOrder.Places[i] >= Tables.PlaceCount)
            return false;
    return true;
}

} // namespace

void AllocateShowSequenceLinks(int placeCount)
{
    ShowSequenceLinks.assign(static_cast<size_t>(placeCount), ShowLinks{});
    ShowFirst = ShowLast = -1;
    ShowRemaining = 0;
    ShowKind = -1;
    SequenceGeneration = -1;
    ShowStartPlace = -1;
}

void FreeShowSequenceLinks()
{
    ShowSequenceLinks.clear();
    ShowFirst = ShowLast = -1;
    ShowRemaining = 0;
}

void BuildShowSequence(int kind)
{
    ShowRemaining = 0;
    ShowKind = kind;
    SequenceGeneration = kind == ShowKindLastFound ? FoundSetGeneration : -1;
    ShowFirst = ShowLast = -1;
    // Every place starts unlinked, so that places outside a coast ring
    // keep no links from an earlier show.
    ShowSequenceLinks.assign(ShowSequenceLinks.size(), ShowLinks{});
    if (kind == ShowKindCoast) {
        // If any coast index lies past the place table, the coast show stays empty.
        if (CoastOrderFitsTables())
            LinkCoastRing();
        return;
    }
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        if (!PlaceBelongsToShow(p, kind))
            continue;
        Links(p).PrevInShow = static_cast<std::int16_t>(ShowLast);
        if (ShowLast == -1)
            ShowFirst = p;
        else
            Links(ShowLast).NextInShow = static_cast<std::int16_t>(p);
        ShowLast = p;
        ++ShowRemaining;
    }
}

int TakeNextShowPlace(int p)
{
    if (ShowRemaining <= 1) {
        if (ShowKind == -1)
            return -1;
        BuildShowSequence(ShowKind);
        // If the rebuilt list holds one place, the show stays on p; otherwise it goes back to
        // ShowStartPlace.
        return ShowRemaining == 1 ? p : ShowStartPlace;
    }
    if (p < 0 || p >= Tables.PlaceCount)
        return ShowFirst;
    // A place the sequence does not hold (the show may start anywhere)
    // is not removed: the show goes on to the nearest place it holds.
    if (!InSequence(p))
        return NearestSequencePlace(PlaceAt(p).X, PlaceAt(p).Y);

    const int next = NextInShow(p);
    const int prev = PrevInShow(p);
    --ShowRemaining;
    if (prev != -1)
        Links(prev).NextInShow = static_cast<std::int16_t>(next);
    if (next != -1)
        Links(next).PrevInShow = static_cast<std::int16_t>(prev);
    if (ShowFirst == p)
        ShowFirst = next;
    if (ShowLast == p)
        ShowLast = prev;
    // Clearing p's links keeps InSequence false for it, so a later visit goes to the nearest
    // listed place instead of unlinking p again.
    Links(p) = ShowLinks{};

    // The coast show goes on round the ring; the others go to the nearest place still listed.
    if (ShowKind == ShowKindCoast)
        return next;
    return NearestSequencePlace(PlaceAt(p).X, PlaceAt(p).Y);
}

bool ShowSequenceNonEmpty()
{
    return ShowRemaining > 0 && ShowFirst != -1;
}

int NearestSequencePlace(int x, int y)
{
    // Starting bestD at 64000000 leaves out places 8000 or more pixels away. The walk ends at
    // ShowLast or after ShowRemaining steps, so a coast ring is seen once, and ties keep the place
    // met first.
    std::int64_t bestD = 64000000;
    int best = -1;
    for (int p = ShowFirst, steps = 0; p != -1 && steps < ShowRemaining; ++steps) {
        const std::int64_t dx = PlaceAt(p).X - x, dy = PlaceAt(p).Y - y;
        const std::int64_t d = dx * dx + dy * dy;
        if (d < bestD) {
            bestD = d;
            best = p;
        }
        if (p == ShowLast)
            break;
        p = NextInShow(p);
    }
    return best;
}
