// A MIDI file through the parser and the music player's open, play and
// stop, with the player's silent renderer so no sound device is needed.
// The player opens exactly the files the parser accepts.
#include "platform/MidiFile.h"
#include "platform/MidiPlayer.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path midiPath;

void RemoveMidi()
{
    std::error_code ignored;
    std::filesystem::remove(midiPath, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv(AudioDriverVariable, "none", 1);
    // The player's completion polling needs an event dispatcher.
    new QCoreApplication(*argc, *argv);
    midiPath = std::filesystem::temp_directory_path() / ("armtour-midi-fuzz-" + std::to_string(getpid()) + ".mid");
    std::atexit(RemoveMidi);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool parsed = ParseMidiFile(std::vector<std::uint8_t>(data, data + size)).has_value();
    std::ofstream(midiPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MidiPlayer player(nullptr, "MidiPlayer");
    std::string error;
    if (player.Open(midiPath.string(), error) != parsed) {
        std::fprintf(stderr, "The player and the parser disagree: %s\n", parsed ? error.c_str() : "the player opened it");
        std::abort();
    }
    if (parsed) {
        player.Play();
        player.Stop();
    }
    player.Close();
    return 0;
}
