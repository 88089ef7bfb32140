/*
 * Chooses the slideshow's music file and repeats it. Each notice from the player arms a
 * five-second timer, and that timer's tick plays the piece again while on_ holds. Stop clears on_
 * and disables the timer, so a late notice or tick does nothing.
 */
#include "screens/slideshow/ShowMusic.h"

#include "platform/DataFiles.h"
#include "platform/MidiPlayer.h"
#include "platform/UserFiles.h"
#include "platform/WindowTimer.h"
#include "screens/slideshow/Music.h"

namespace fs = std::filesystem;

fs::path PerUserMusicPath()
{
    return UserDataDir() / "UserMusic.mid";
}

fs::path UserMusicFile()
{
    std::error_code ec;
    // The per-user copy wins over the shared one; the error code makes an unreadable path count as
    // absent.
    if (fs::is_regular_file(PerUserMusicPath(), ec))
        return PerUserMusicPath();
    const fs::path shared = DataFilePath(UserMusicName);
    return fs::is_regular_file(shared, ec) ? shared : fs::path();
}

fs::path UserMusicTarget()
{
    const fs::path shared = DataFilePath(UserMusicName);
    // A packaged installation's folder is the package's, even for root.
    const fs::path folder = shared.parent_path();
    return DirectoryWritable(folder) && !PackageManaged(folder) ? shared : PerUserMusicPath();
}

fs::path ShowMusicFile(bool userMusicChosen)
{
    if (userMusicChosen) {
        const fs::path own = UserMusicFile();
        // Chosen user music that exists nowhere falls back to the standard piece.
        if (!own.empty())
            return own;
    }
    return DataFilePath(StandardMusicName);
}

ShowMusic::ShowMusic(QObject* owner)
    : QObject(owner), player_(new MidiPlayer(this, "ShowMusic")),
      repTimer_(new WindowTimer(this, "MusicRepTimer", 5000, [this] { MusicRepTimerTimer(); }))
{
    player_->OnNotify = [this] { ShowMusicNotify(); };
}

bool ShowMusic::Start(bool userMusicChosen)
{
    // on_ follows whether playing started, so a failed start leaves the music off.
    on_ = PlayMidiFile(*player_, ShowMusicFile(userMusicChosen));
    return on_;
}

void ShowMusic::Stop()
{
    // The timer is disabled even when the music is off, so a pending repeat cannot fire.
    repTimer_->SetEnabled(false);
    if (!on_)
        return;
    on_ = false;
    StopMidi(*player_);
}

// Any notice counts, whether the piece ended or was cut short.
void ShowMusic::ShowMusicNotify()
{
    if (!on_)
        return;
    repTimer_->SetInterval(5000);
    repTimer_->SetEnabled(true);
}

void ShowMusic::MusicRepTimerTimer()
{
    repTimer_->SetEnabled(false);
    if (!on_)
        return;
    // Each command uses its notice up: ask again, so that every repeat repeats.
    player_->Notify = true;
    player_->Play();
}
