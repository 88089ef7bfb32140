#pragma once
// A Standard MIDI File of one half-second note, for tests that play music.
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> ShortMidi()
{
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, // format 0, one track, 480 ticks a beat
            'M', 'T', 'r', 'k', 0, 0, 0, 16,
            0x00, 0xC0, 73,                                         // flute
            0x00, 0x90, 72, 100,                                    // note on
            0x83, 0x60, 0x80, 72, 64,                               // 480 ticks later, note off
            0x00, 0xFF, 0x2F, 0x00};
}
