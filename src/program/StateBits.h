#pragma once
// The user's choices kept between runs, as bits of the registry value
// "StateBits" under the program's key. Failures are silent: an unreadable
// key reads as all bits clear, an unwritable one keeps its value.
#include <cstdint>

enum StateBit : std::uint32_t {
    NoHelpAtStartBit = 1,
    MusicOffBit = 2,
    UserMusicBit = 4,
    ScrollingTitlesBit = 8,
    CaptionsBit = 16,
};

bool ReadStateBit(std::uint32_t mask);
void WriteStateBit(std::uint32_t mask, bool on);
