#pragma once
// Playing the program's MIDI files: the jingle and the slideshow music.
#include "platform/MidiPlayer.h"

#include <filesystem>
#include <string_view>

// Opens the file below DataDir on the player and plays it, asking for a
// notice when playing ends and for the player's next command too. A file
// that cannot be played is reported in the error box; false then.
bool PlayMidi(MidiPlayer& player, std::string_view relativePath);
// The same for a file anywhere.
bool PlayMidiFile(MidiPlayer& player, const std::filesystem::path& hostPath);
// Whether the file's storage answers within the read limit: the player
// reads the file on this thread, and storage that has stopped answering
// would hold it for ever.
bool MusicFileAnswers(const std::filesystem::path& hostPath);
// Stops without a notice and closes.
void StopMidi(MidiPlayer& player);
