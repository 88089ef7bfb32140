#pragma once
// The places left behind, for the Back button: a ring of 512 entries in
// which a new entry overwrites the oldest once the ring is full.
#include <array>
#include <cstdint>

class PlaceHistory {
public:
    static constexpr int Capacity = 512;

    // True when the history was empty before (the Back button comes alive).
    bool Push(int place);
    // The last place pushed and not yet taken back, or -1.
    int Pop();
    void Clear();
    int Count() const { return count_; }

private:
    std::array<std::int16_t, Capacity> entries_{};
    int count_ = 0;
    int pos_ = 0;
};
