#pragma once
// The slideshow's background music: the standard piece or the user's own,
// repeated after a pause of five seconds for as long as the show runs.
#include <QObject>
#include <filesystem>

class MidiPlayer;
class WindowTimer;

inline constexpr const char* StandardMusicName = "000\\J1.dat";
inline constexpr const char* UserMusicName = "000\\UserMusic.mid";

// The user's own music: the per-user copy when there is one (made when the
// data directory could not be written), else the copy in the data
// directory; empty when there is neither.
std::filesystem::path UserMusicFile();
// Where loading new music writes: the data directory's copy when that
// folder can be written, else the per-user copy.
std::filesystem::path UserMusicTarget();
// The per-user copy's place.
std::filesystem::path PerUserMusicPath();
// The file a show plays.
std::filesystem::path ShowMusicFile(bool userMusicChosen);

class ShowMusic : public QObject {
    Q_OBJECT
public:
    explicit ShowMusic(QObject* owner);

    // Plays the chosen music from its start; false (music off) when it
    // cannot be played.
    bool Start(bool userMusicChosen);
    void Stop();
    bool On() const { return on_; }

    void ShowMusicNotify();
    void MusicRepTimerTimer();

    MidiPlayer* Player() const { return player_; }
    WindowTimer* RepTimer() const { return repTimer_; }

private:
    MidiPlayer* player_;
    WindowTimer* repTimer_;
    bool on_ = false;
};
