/*
 * Checks a loaded TableSet field by field so that every index the queries follow lands inside its
 * table. ViewIsWellFormed checks one view on its own. TableLinksAreConsistent checks the table
 * sizes first, then the places and east-west entries, then the Y lookup, and then walks the group
 * chain, marking group starts that name-index entries must point at. Group walking indexes Places
 * by each view's PlaceIndex, so the views must pass ViewIsWellFormed first.
 */
#include "data/TableValidation.h"

#include "data/TableFile.h"

#include <array>
#include <cstring>

namespace {

// Half-open range: 0 <= value < end.
bool InRange(int value, int end)
{
    return value >= 0 && value < end;
}

// A table, since every view's code is checked on every load.
constexpr auto PictureCodeCharacters = [] {
    std::array<bool, 256> allowed{};
    for (int c = 0; c < 256; ++c)
        allowed[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return allowed;
}();

bool IsPictureCodeCharacter(char c)
{
    // Casting to unsigned char sends negative chars to 128..255, all of which are false.
    return PictureCodeCharacters[static_cast<unsigned char>(c)];
}

bool PlacesAreWellFormed(const TableSet& t)
{
    for (int p = 0; p < t.PlaceCount; ++p) {
        const PlaceRecord& place = t.Places[p];
        if (!InRange(place.X, t.MapWidth) || !InRange(place.Y, t.MapHeight))
            return false;
        // Both indexes are range-checked before EastWestPos is used to look up an entry below.
        if (!InRange(place.FirstView, t.ViewCount) || !InRange(place.EastWestPos, t.PlaceCount))
            return false;
        // Each place is named by exactly one east-west entry.
        if (t.EastWestTable[place.EastWestPos].Place != p)
            return false;
    }
    for (const EastWestEntry& entry : t.EastWestTable)
        if (!InRange(entry.Place, t.PlaceCount) || !InRange(entry.X, t.MapWidth) || !InRange(entry.Y, t.MapHeight))
            return false;
    return true;
}

// Walks the alphabetical chain of place groups; marks group starts.
bool GroupsAreWellFormed(const TableSet& t, std::vector<char>& isGroupStart)
{
    std::vector<char> placeSeen(static_cast<size_t>(t.PlaceCount), false);
    int groups = 0;
    for (int start = 0; start != -1;) {
        const int p = t.Views[start].PlaceIndex;
        // p is already in range from ViewIsWellFormed; a place seen twice, or a group not starting
        // at its place's FirstView, fails.
        if (placeSeen[p] || t.Places[p].FirstView != start)
            return false;
        placeSeen[p] = true;
        ++groups;
        isGroupStart[start] = true;
        const int next = t.Views[start].NextGroupStart;
        // Requiring next > start makes the chain strictly increasing, so the walk always ends and
        // cannot loop.
        if (next != -1 && (next <= start || next >= t.ViewCount))
            return false;
        const int end = next == -1 ? t.ViewCount : next;
        if (end - start > MaxViewsPerPlace)
            return false;
        for (int v = start; v < end; ++v)
            if (t.Views[v].PlaceIndex != p)
                return false;
        start = next;
    }
    // With no repeats and a count equal to PlaceCount, every place owns exactly one group, and the
    // contiguous groups from 0 to ViewCount cover every view.
    return groups == t.PlaceCount;
}

} // namespace

bool ViewIsWellFormed(const ViewRecord& view, int placeCount)
{
    if (!InRange(view.PlaceIndex, placeCount))
        return false;
    // The name is followed by two separator bytes, hence TitleOffset >= 2, and the caption starts
    // at least two bytes after the title.
    if (view.TitleOffset < 2 || view.CaptionOffset < view.TitleOffset + 2 || view.CaptionOffset >= ViewTextSize)
        return false;
    // The header text and the caption must both end inside the text area;
    // the header text's end is nearly always one of the two bytes before the caption.
    const bool headerEndsBeforeCaption = view.Text[view.CaptionOffset - 1] == '\0' ||
                                         view.Text[view.CaptionOffset - 2] == '\0' ||
                                         std::memchr(view.Text, 0, view.CaptionOffset);
    if (!headerEndsBeforeCaption)
        return false;
    // The caption must hit a NUL before the end of Text.
    if (!std::memchr(view.Text + view.CaptionOffset, 0, ViewTextSize - view.CaptionOffset))
        return false;
    for (char c : view.PictureCode)
        if (!IsPictureCodeCharacter(c))
            return false;
    return true;
}

bool TableLinksAreConsistent(const TableSet& t)
{
    // Sizes are compared first, because every later check indexes these tables.
    if (t.ViewCount <= 0 || t.PlaceCount <= 0 || static_cast<int>(t.Views.size()) != t.ViewCount ||
        static_cast<int>(t.Places.size()) != t.PlaceCount ||
        static_cast<int>(t.EastWestTable.size()) != t.PlaceCount ||
        static_cast<int>(t.YLookup.size()) != t.MapHeight)
        return false;
    if (!PlacesAreWellFormed(t))
        return false;
    for (std::int16_t place : t.YLookup)
        if (!InRange(place, t.PlaceCount))
            return false;
    std::vector<char> isGroupStart(static_cast<size_t>(t.ViewCount), false);
    if (!GroupsAreWellFormed(t, isGroupStart))
        return false;
    for (std::int16_t view : t.NameIndex)
        if (view != -1 && !(InRange(view, t.ViewCount) && isGroupStart[view]))
            return false;
    return true;
}
