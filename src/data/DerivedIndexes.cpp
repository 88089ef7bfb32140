/*
 * Works out two indexes from the loaded tables. One is the two-letter name index, found by
 * scanning the alphabetical order. The other is each place's neighour flags, found with found-set
 * mode switched off for the time of the test.
 */
#include "data/DerivedIndexes.h"

#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "platform/AsciiCase.h"

#include <string>

std::array<std::int16_t, NameIndexSize> NameIndexFor(const std::vector<int>& alphabetical)
{
    std::array<std::int16_t, NameIndexSize> index{};
    // 26 by 26 gives 676 entries; the pair A, B lands at 0 × 26 + 1 = 1.
    for (int a = 0; a < 26; ++a) {
        for (int b = 0; b < 26; ++b) {
            const std::string letters{static_cast<char>('A' + a), static_cast<char>('A' + b)};
            std::int16_t entry = -1;
            for (int p : alphabetical) {
                // Plain string order, so "ABBEY" is not before "AB" and satisfies entry (A, B).
                if (UpperAscii(PlaceName(p)) >= letters) {
                    entry = PlaceAt(p).FirstView;
                    break;
                }
            }
            index[static_cast<size_t>(a * 26 + b)] = entry;
        }
    }
    return index;
}

std::uint8_t NeighbourFlagsOf(int p)
{
    // Steps are taken over all places, not only the found set, and the caller's mode is restored
    // afterwards.
    const bool wasWithinSet = ExploreWithinSet;
    ExploreWithinSet = false;
    std::uint8_t flags = 0;
    if (StepNorth(p) != -1)
        flags |= NeighbourNorth;
    if (StepSouth(p) != -1)
        flags |= NeighbourSouth;
    if (StepEast(p) != -1)
        flags |= NeighbourEast;
    if (StepWest(p) != -1)
        flags |= NeighbourWest;
    ExploreWithinSet = wasWithinSet;
    return flags;
}
