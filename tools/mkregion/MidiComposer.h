#pragma once
// Writes the region's music as Standard MIDI Files with General MIDI
// instruments: a short jingle and a longer slideshow piece.
#include <cstdint>
#include <vector>

// A piece of about the given length, seeded.
std::vector<std::uint8_t> ComposeJingle(double seconds, unsigned seed);
std::vector<std::uint8_t> ComposeShowMusic(double seconds, unsigned seed);
