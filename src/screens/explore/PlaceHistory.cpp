/*
 * Keeps the history as a ring over entries_: pos_ is the slot the next Push writes, Pop steps back
 * first, and count_ stops at Capacity, so only the latest 512 places come back.
 */
#include "screens/explore/PlaceHistory.h"

#include <algorithm>

bool PlaceHistory::Push(int place)
{
    const bool wasEmpty = count_ == 0;
    count_ = std::min(count_ + 1, Capacity);
    entries_[static_cast<size_t>(pos_)] = static_cast<std::int16_t>(place);
    pos_ = (pos_ + 1) % Capacity;
    return wasEmpty;
}

int PlaceHistory::Pop()
{
    if (count_ == 0)
        return -1;
    --count_;
    pos_ = pos_ == 0 ? Capacity - 1 : pos_ - 1;
    return entries_[static_cast<size_t>(pos_)];
}

void PlaceHistory::Clear()
{
    count_ = 0;
    pos_ = 0;
}
