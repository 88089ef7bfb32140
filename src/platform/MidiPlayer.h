#pragma once
// A media player for Standard MIDI Files on the sequencer, in the manner of
// the system's media control interface: open a file, play it with a
// completion notice, stop (also noticed), close. Sound goes through
// FluidSynth with a General MIDI soundfont; without an audio device the
// music is rendered silently in real time, so notices still come on time.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class MidiEngine;

class MidiPlayer : public QObject {
    Q_OBJECT
public:
    MidiPlayer(QObject* owner, const char* name);
    ~MidiPlayer() override;

    // Opens the file (closing any open one first). False with a reason when
    // there is no sequencer (no soundfont) or the file is not MIDI.
    bool Open(const std::string& hostPath, std::string& error);
    // Plays from the start (also after the end was reached). While the
    // soundfont is still loading the piece counts as playing and begins once
    // the load is done; a soundfont that fails to load is reported then
    // (ReportError) and the piece ends at once.
    void Play();
    // Stops playing; a piece cut short gives a notice when one was asked for.
    void Stop();
    // Closes the file; no notice.
    void Close();

    bool IsOpen() const { return !path_.empty(); }
    bool IsPlaying() const;

    // Whether the next command gives a completion notice; each command uses
    // it up, as the system's player does.
    bool Notify = false;
    // Runs on the interface thread when a noticed command completes.
    std::function<void()> OnNotify;

private:
    void Begin();
    void Poll();
    void Deliver();
    void Halt();

    std::shared_ptr<MidiEngine> engine_;
    std::string path_;
    void* player_ = nullptr; // fluid_player_t
    bool playNotice_ = false;
    bool waitingForEngine_ = false;
    QTimer poll_;
};

// Loads the synthesizer and its soundfont on a thread of its own, so that
// the first piece need not wait for them.
void PrepareMidiPlayback();

// Channels of the shared synthesizer with an instrument selected (whose
// samples are therefore in memory).
int SelectedInstrumentCount();

// Environment variable: "none" renders silently, a driver name chooses one.
inline constexpr const char* AudioDriverVariable = "ARMTOUR_AUDIO";
// Environment variable naming a soundfont to use instead of the installed ones.
inline constexpr const char* SoundfontVariable = "ARMTOUR_SOUNDFONT";
