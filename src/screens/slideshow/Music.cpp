#include "screens/slideshow/Music.h"

#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"

bool PlayMidi(MidiPlayer& player, std::string_view relativePath)
{
    return PlayMidiFile(player, DataFilePath(relativePath));
}

bool PlayMidiFile(MidiPlayer& player, const std::filesystem::path& hostPath)
{
    player.Notify = false;
    std::string error;
    if (!player.Open(hostPath.string(), error)) {
        ErrorBox(error);
        return false;
    }
    player.Notify = true;
    player.Play();
    player.Notify = true;
    return true;
}

void StopMidi(MidiPlayer& player)
{
    player.Notify = false;
    player.Stop();
    player.Close();
}
