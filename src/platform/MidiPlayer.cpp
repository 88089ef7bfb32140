#include "platform/MidiPlayer.h"

#include "platform/ErrorReport.h"
#include "platform/MidiFile.h"

#include <alsa/asoundlib.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fluidsynth.h>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

void QuietLog(int, const char*, void*) {}

// The sound library writes its own error lines to standard error, for
// example on every start without a sound card; what the user must know
// reaches the program's boxes instead.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

const char* const NoSoundfontMessage = "No MIDI sequencer: no General MIDI soundfont is installed";

std::string FindSoundfont()
{
    if (const char* chosen = std::getenv(SoundfontVariable); chosen && *chosen)
        return std::filesystem::exists(chosen) ? chosen : "";
    for (const char* candidate : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                  "/usr/share/soundfonts/default.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                  "/usr/share/soundfonts/FluidR3_GM.sf2"})
        if (std::filesystem::exists(candidate))
            return candidate;
    return "";
}

} // namespace

// One synthesizer for all players, with the audio output or a silent
// renderer that keeps the music's clock running in real time.
class MidiEngine {
public:
    // Started on first use and kept: loading the soundfont takes a moment.
    static std::shared_ptr<MidiEngine> Shared(std::string& error)
    {
        EngineSlot& slot = Slot();
        std::lock_guard lock(slot.guard);
        if (slot.current)
            return slot.current;
        auto engine = std::shared_ptr<MidiEngine>(new MidiEngine);
        if (!engine->Start(error))
            return nullptr;
        slot.current = engine;
        return engine;
    }

    // Starts the shared engine on a thread of its own; a failure is
    // reported when the first piece would begin.
    static void Prepare()
    {
        EngineSlot& slot = Slot();
        std::lock_guard lock(slot.guard);
        if (slot.current || slot.loader.joinable())
            return;
        slot.loading = true;
        slot.loader = std::thread([] {
            std::string error;
            Shared(error);
            Slot().loading = false;
        });
    }

    // The thread of Prepare is still loading: Shared would wait for it.
    static bool Loading() { return Slot().loading; }

    ~MidiEngine()
    {
        if (driver_)
            delete_fluid_audio_driver(driver_);
        running_ = false;
        if (renderer_.joinable())
            renderer_.join();
        if (synth_)
            delete_fluid_synth(synth_);
        if (settings_)
            delete_fluid_settings(settings_);
    }

    fluid_synth_t* Synth() const { return synth_; }

    // With dynamic sample loading an instrument's samples stay in memory
    // while a channel selects it: tens of megabytes for the default piano
    // and drum kit alone. Once no player is open they are let go; the next
    // piece selects the defaults again before it starts.
    void ReleaseInstruments()
    {
        std::lock_guard lock(renderLock_);
        for (int channel = 0; channel < fluid_synth_count_midi_channels(synth_); ++channel)
            fluid_synth_unset_program(synth_, channel);
        released_ = true;
        ::malloc_trim(0);
    }

    int SelectedInstruments()
    {
        std::lock_guard lock(renderLock_);
        int selected = 0;
        for (int channel = 0; channel < fluid_synth_count_midi_channels(synth_); ++channel)
            selected += fluid_synth_get_channel_preset(synth_, channel) != nullptr;
        return selected;
    }

    // Call with the render lock held.
    void RestoreInstruments()
    {
        if (!released_)
            return;
        for (int channel = 0; channel < fluid_synth_count_midi_channels(synth_); ++channel)
            fluid_synth_program_select(synth_, channel, soundfontId_, channel == DrumChannel ? DrumBank : 0, 0);
        released_ = false;
    }
    // Held while the synthesizer renders: players keep time by the samples
    // rendered, so a player is only created or deleted between renderings.
    std::mutex& RenderLock() { return renderLock_; }

private:
    MidiEngine() = default;

    struct EngineSlot {
        // A process that ends while the engine loads waits for the load.
        ~EngineSlot()
        {
            if (loader.joinable())
                loader.join();
        }
        std::mutex guard;
        std::shared_ptr<MidiEngine> current;
        std::thread loader;
        std::atomic<bool> loading{false};
    };
    static EngineSlot& Slot()
    {
        static EngineSlot slot;
        return slot;
    }

    bool Start(std::string& error)
    {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, QuietLog, nullptr);
        const std::string soundfont = FindSoundfont();
        if (soundfont.empty()) {
            error = NoSoundfontMessage;
            return false;
        }
        settings_ = new_fluid_settings();
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        fluid_settings_setnum(settings_, "synth.gain", 0.6);
        synth_ = new_fluid_synth(settings_);
        if (!synth_ || (soundfontId_ = fluid_synth_sfload(synth_, soundfont.c_str(), 1)) == FLUID_FAILED) {
            error = "No MIDI sequencer: the soundfont " + soundfont + " cannot be loaded";
            return false;
        }
        snd_lib_error_set_handler(QuietSoundLibrary);
        const char* wanted = std::getenv(AudioDriverVariable);
        const std::vector<std::string> drivers =
            wanted && *wanted ? std::vector<std::string>{wanted} : std::vector<std::string>{"pulseaudio", "alsa"};
        for (const auto& name : drivers) {
            if (name == "none")
                break;
            fluid_settings_setstr(settings_, "audio.driver", name.c_str());
            if ((driver_ = new_fluid_audio_driver2(settings_, &MidiEngine::Render, this)))
                break;
        }
        if (!driver_)
            renderer_ = std::thread([this] { RenderSilently(); });
        return true;
    }

    static int Render(void* data, int length, int effects, float* effectBuffers[], int outputs, float* outputBuffers[])
    {
        auto* engine = static_cast<MidiEngine*>(data);
        std::lock_guard lock(engine->renderLock_);
        return fluid_synth_process(engine->synth_, length, effects, effectBuffers, outputs, outputBuffers);
    }

    void RenderSilently()
    {
        double rate = 44100;
        fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
        constexpr int Frames = 512;
        std::vector<float> left(Frames), right(Frames);
        const auto block = std::chrono::duration<double>(Frames / rate);
        auto next = std::chrono::steady_clock::now();
        while (running_) {
            {
                std::lock_guard lock(renderLock_);
                fluid_synth_write_float(synth_, Frames, left.data(), 0, 1, right.data(), 0, 1);
            }
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(block);
            std::this_thread::sleep_until(next);
        }
    }

    // General MIDI's percussion channel (the tenth) and the bank of its kits.
    static constexpr int DrumChannel = 9, DrumBank = 128;

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::atomic<bool> running_{true};
    std::thread renderer_;
    std::mutex renderLock_;
    int soundfontId_ = FLUID_FAILED;
    bool released_ = false;
};

void PrepareMidiPlayback()
{
    MidiEngine::Prepare();
}

int SelectedInstrumentCount()
{
    std::string error;
    const auto engine = MidiEngine::Shared(error);
    return engine ? engine->SelectedInstruments() : 0;
}

MidiPlayer::MidiPlayer(QObject* owner, const char* name) : QObject(owner)
{
    setObjectName(name);
    poll_.setInterval(20);
    connect(&poll_, &QTimer::timeout, this, &MidiPlayer::Poll);
}

MidiPlayer::~MidiPlayer()
{
    Halt();
}

bool MidiPlayer::Open(const std::string& hostPath, std::string& error)
{
    Notify = false;
    Close();
    if (!ReadMidiFile(hostPath)) {
        error = "Cannot open " + hostPath + ": it is missing or not a standard MIDI file";
        return false;
    }
    // While the soundfont loads, the engine is taken when the piece begins:
    // the start window need not wait for the load to show.
    if (MidiEngine::Loading()) {
        if (FindSoundfont().empty()) {
            error = NoSoundfontMessage;
            return false;
        }
    } else if (!(engine_ = MidiEngine::Shared(error))) {
        return false;
    }
    path_ = hostPath;
    return true;
}

void MidiPlayer::Play()
{
    const bool notice = Notify;
    Notify = false;
    if (!IsOpen())
        return;
    Halt();
    playNotice_ = notice;
    if (!engine_ && MidiEngine::Loading()) {
        waitingForEngine_ = true;
        poll_.start();
        return;
    }
    Begin();
}

// A piece that cannot begin ends at once, with its notice when one was asked for.
void MidiPlayer::Begin()
{
    waitingForEngine_ = false;
    const bool notice = std::exchange(playNotice_, false);
    std::string error;
    if (!engine_ && !(engine_ = MidiEngine::Shared(error))) {
        ReportError(error);
        if (notice)
            Deliver();
        return;
    }
    std::unique_lock lock(engine_->RenderLock());
    engine_->RestoreInstruments();
    auto* player = new_fluid_player(engine_->Synth());
    if (fluid_player_add(player, path_.c_str()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        lock.unlock();
        if (notice)
            Deliver();
        return;
    }
    player_ = player;
    playNotice_ = notice;
    poll_.start();
}

void MidiPlayer::Stop()
{
    const bool notice = Notify || ((player_ || waitingForEngine_) && playNotice_);
    Notify = false;
    Halt();
    if (notice)
        Deliver();
}

void MidiPlayer::Close()
{
    Notify = false;
    Halt();
    path_.clear();
    // Shared() keeps the one other reference.
    if (engine_ && engine_.use_count() == 2)
        engine_->ReleaseInstruments();
    engine_.reset();
}

void MidiPlayer::Halt()
{
    poll_.stop();
    playNotice_ = false;
    waitingForEngine_ = false;
    if (!player_)
        return;
    std::lock_guard lock(engine_->RenderLock());
    delete_fluid_player(static_cast<fluid_player_t*>(player_));
    player_ = nullptr;
    fluid_synth_all_sounds_off(engine_->Synth(), -1);
}

bool MidiPlayer::IsPlaying() const
{
    if (waitingForEngine_)
        return true;
    auto* player = static_cast<fluid_player_t*>(player_);
    if (!player || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
        return false;
    // The piece is over at its last event; the synthesizer's lingering
    // release of the last notes does not count.
    const int total = fluid_player_get_total_ticks(player);
    return total <= 0 || fluid_player_get_current_tick(player) < total;
}

void MidiPlayer::Poll()
{
    if (waitingForEngine_) {
        if (!MidiEngine::Loading())
            Begin();
        return;
    }
    if (!player_ || IsPlaying())
        return;
    const bool notice = playNotice_;
    Halt();
    if (notice)
        Deliver();
}

void MidiPlayer::Deliver()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnNotify)
                OnNotify();
        },
        Qt::QueuedConnection);
}
