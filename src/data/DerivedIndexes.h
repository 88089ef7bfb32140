#pragma once
// The indexes a table file carries that follow from its places: the name
// index and the neighbour flags. Worked out over the program-wide tables,
// by the data set builder and by the data set check alike.
#include "data/Records.h"

#include <array>
#include <cstdint>
#include <vector>

// Entry (a, b): the first view of the first place, in the given
// alphabetical order, whose upper-cased name is not before "ab"; -1 for none.
std::array<std::int16_t, NameIndexSize> NameIndexFor(const std::vector<int>& alphabetical);

// Which compass steps from p find a place, outside found-set mode.
std::uint8_t NeighbourFlagsOf(int p);
