/*
 * Plays MIDI files on a MidiPlayer once their storage has answered, reporting failures in an error
 * box, and stops them without an end notice.
 */
#include "screens/slideshow/Music.h"

#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/FilesAnswer.h"
#include "platform/MessageBoxes.h"
#include "program/ProgramState.h"

bool PlayMidi(MidiPlayer& player, std::string_view relativePath)
{
    return PlayMidiFile(player, DataFilePath(relativePath));
}

bool MusicFileAnswers(const std::filesystem::path& hostPath)
{
    return FilesAnswer({hostPath}, ReadWaitLimit(), [] { return QuitRequested.load(); });
}

bool PlayMidiFile(MidiPlayer& player, const std::filesystem::path& hostPath)
{
    player.Notify = false;
    // Notify is already off here, so a failed check or open leaves no notice armed.
    if (!MusicFileAnswers(hostPath)) {
        // A wait cut short by a quit request fails without a box.
        if (!QuitRequested)
            ErrorBox("Cannot open " + hostPath.string() + ": its storage does not answer");
        return false;
    }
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
