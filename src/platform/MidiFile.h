#pragma once
// Reads enough of a Standard MIDI File to tell whether it is one and how
// long it plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MidiFileSummary {
    int format = 0;
    int tracks = 0;
    int notes = 0;
    double seconds = 0; // from the first event to the last, with tempo changes
};

// Nothing when the bytes are not a well-formed Standard MIDI File.
std::optional<MidiFileSummary> ParseMidiFile(const std::vector<std::uint8_t>& bytes);
std::optional<MidiFileSummary> ReadMidiFile(const std::string& path);
