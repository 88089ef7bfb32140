#include "data/TableOrders.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool PlacesRunNorthToSouth(const TableSet& t)
{
    for (int p = 1; p < t.PlaceCount; ++p)
        if (t.Places[p].Y < t.Places[p - 1].Y)
            return false;
    return true;
}

// Every entry names a place nearest in Y to its row.
bool YLookupFindsNearestRows(const TableSet& t)
{
    int below = 0; // first place with Y >= y
    for (int y = 0; y < t.MapHeight; ++y) {
        while (below < t.PlaceCount && t.Places[below].Y < y)
            ++below;
        int nearest = t.MapHeight;
        if (below < t.PlaceCount)
            nearest = t.Places[below].Y - y;
        if (below > 0)
            nearest = std::min(nearest, y - t.Places[below - 1].Y);
        if (std::abs(t.Places[t.YLookup[y]].Y - y) != nearest)
            return false;
    }
    return true;
}

bool EastWestRunsWestToEast(const TableSet& t)
{
    for (int i = 0; i < t.PlaceCount; ++i) {
        const EastWestEntry& entry = t.EastWestTable[i];
        const PlaceRecord& place = t.Places[entry.Place];
        if ((i > 0 && entry.X < t.EastWestTable[i - 1].X) || entry.X != place.X || entry.Y != place.Y)
            return false;
    }
    return true;
}

std::string_view GroupName(const TableSet& t, int firstView)
{
    const ViewRecord& view = t.Views[firstView];
    return {view.Text, static_cast<size_t>(view.TitleOffset - 2)};
}

// What the name lookup compares: the name and its separator, up to the end
// of the header text, without regard to case.
bool LowerNotBefore(const TableSet& t, int laterView, int earlierView)
{
    const ViewRecord& a = t.Views[laterView];
    const ViewRecord& b = t.Views[earlierView];
    const size_t common = std::min(a.TitleOffset, b.TitleOffset);
    size_t i = 0;
    // Names in order share long beginnings: pass over them eight bytes at a
    // time, up to the first byte that differs (the lowest, little-endian).
    for (; i + 8 <= common; i += 8) {
        std::uint64_t wordA, wordB;
        std::memcpy(&wordA, a.Text + i, 8);
        std::memcpy(&wordB, b.Text + i, 8);
        const std::uint64_t zeroBytes = (wordA - 0x0101010101010101ull) & ~wordA & 0x8080808080808080ull;
        const std::uint64_t differences = wordA ^ wordB;
        const int firstZero = zeroBytes ? std::countr_zero(zeroBytes) / 8 : 8;
        const int firstDifference = differences ? std::countr_zero(differences) / 8 : 8;
        if (firstZero < firstDifference)
            return true; // both names end at the same NUL
        if (firstDifference < 8) {
            i += static_cast<size_t>(firstDifference);
            break;
        }
    }
    for (; i < common; ++i) {
        if (a.Text[i] == b.Text[i]) {
            if (a.Text[i] == '\0')
                return true;
            continue; // equal bytes need no case folding
        }
        const auto ca = static_cast<unsigned char>(LowerAscii(a.Text[i]));
        const auto cb = static_cast<unsigned char>(LowerAscii(b.Text[i]));
        if (ca != cb)
            return ca > cb;
    }
    // Equal as far as the shorter field: a comes before b only when b's name goes on.
    return common == b.TitleOffset || b.Text[common] == '\0';
}

// The last name-index entry (a * 26 + b) whose two letters are not after
// the upper-cased name; -1 when the name comes before "AA".
int LastEntryReached(std::string_view name)
{
    if (name.empty())
        return -1;
    const auto first = static_cast<unsigned char>(UpperAscii(name[0]));
    if (first < 'A')
        return -1;
    if (first > 'Z')
        return NameIndexSize - 1;
    const int row = (first - 'A') * 26;
    if (name.size() < 2)
        return row - 1;
    const auto second = static_cast<unsigned char>(UpperAscii(name[1]));
    if (second < 'A')
        return row - 1;
    return second > 'Z' ? row + 25 : row + (second - 'A');
}

// Walks the groups in their chain once, filling the name index as it goes.
bool GroupsAndNameIndexAgree(const TableSet& t)
{
    int filled = 0;
    int previous = -1;
    for (int start = 0; start != -1; start = t.Views[start].NextGroupStart) {
        if (previous != -1 && !LowerNotBefore(t, start, previous))
            return false;
        previous = start;
        for (const int last = LastEntryReached(GroupName(t, start)); filled <= last; ++filled)
            if (t.NameIndex[filled] != start)
                return false;
    }
    for (; filled < NameIndexSize; ++filled)
        if (t.NameIndex[filled] != -1)
            return false;
    return true;
}

} // namespace

bool TableOrdersAgree(const TableSet& t)
{
    return PlacesRunNorthToSouth(t) && YLookupFindsNearestRows(t) && EastWestRunsWestToEast(t) &&
           GroupsAndNameIndexAgree(t);
}
