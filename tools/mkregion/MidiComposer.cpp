/*
 * Composes a short seeded piece and writes it as a Standard MIDI File. ComposePiece turns seconds
 * into bars, and Compose fills four tracks bar by bar over a repeating 16-bar chord cycle.
 * WriteMidi writes a header, a conductor track with title and tempo, and one track per instrument.
 * The seeded Random is the only source of choice, so a seed always gives the same notes.
 */
#include "MidiComposer.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// An eighth is 240 ticks and a bar of four beats is 1920.
constexpr int TicksPerBeat = 480;

struct Note {
    int start;    // ticks
    int length;   // ticks
    int pitch;
    int velocity;
};

struct Track {
    int channel;
    int program; // General MIDI, 0-based
    int volume;
    std::vector<Note> notes;
};

class Random {
public:
    // Seed 0 gives state 1, not 0, a state at which the xorshift steps below would return 0
    // forever.
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
    unsigned Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }

private:
    unsigned state_;
};

// Writes a MIDI variable-length number, seven bits per byte with the highest group first and the
// top bit set on all but the last byte. 480 gives 0x83 0x60. Values must stay below 2^28.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t bytes[4];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7)
        bytes[n++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    while (n > 0)
        out.push_back(bytes[--n]);
}

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> TrackChunk(const std::vector<std::uint8_t>& events)
{
    std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
    PutBig(chunk, static_cast<std::uint32_t>(events.size()), 4);
    chunk.insert(chunk.end(), events.begin(), events.end());
    return chunk;
}

std::vector<std::uint8_t> WriteMidi(const std::vector<Track>& tracks, int beatsPerMinute, const char* title)
{
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBig(file, static_cast<std::uint32_t>(tracks.size() + 1), 2);
    PutBig(file, TicksPerBeat, 2);

    std::vector<std::uint8_t> conductor = {0x00, 0xFF, 0x03};
    PutVariable(conductor, static_cast<std::uint32_t>(std::strlen(title)));
    conductor.insert(conductor.end(), title, title + std::strlen(title));
    conductor.insert(conductor.end(), {0x00, 0xFF, 0x51, 0x03});
    // Tempo goes in as microseconds per beat: 102 beats per minute gives 60000000 / 102 = 588235.
    PutBig(conductor, static_cast<std::uint32_t>(60000000 / beatsPerMinute), 3);
    conductor.insert(conductor.end(), {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x2F, 0x00});
    const auto first = TrackChunk(conductor);
    file.insert(file.end(), first.begin(), first.end());

    for (const Track& track : tracks) {
        // (tick, off before on, pitch) -> event
        std::multimap<std::tuple<int, int, int>, std::vector<std::uint8_t>> events;
        for (const Note& n : track.notes) {
            // Note-ons sort after note-offs at the same tick, so a pitch that ends where the same
            // pitch starts again is released before it is struck.
            events.insert({{n.start, 1, n.pitch},
                           {static_cast<std::uint8_t>(0x90 | track.channel), static_cast<std::uint8_t>(n.pitch),
                            static_cast<std::uint8_t>(n.velocity)}});
            events.insert({{n.start + n.length, 0, n.pitch},
                           {static_cast<std::uint8_t>(0x80 | track.channel), static_cast<std::uint8_t>(n.pitch), 64}});
        }
        // Each track opens at delta time 0 with a program change and two controller settings,
        // controller 7 taking the track's volume.
        std::vector<std::uint8_t> data = {0x00, static_cast<std::uint8_t>(0xC0 | track.channel),
                                          static_cast<std::uint8_t>(track.program),
                                          0x00, static_cast<std::uint8_t>(0xB0 | track.channel), 7,
                                          static_cast<std::uint8_t>(track.volume),
                                          0x00, static_cast<std::uint8_t>(0xB0 | track.channel), 91, 60};
        int tick = 0;
        for (const auto& [key, bytes] : events) {
            // The multimap runs in key order, so each delta from the previous event's tick is
            // non-negative.
            PutVariable(data, static_cast<std::uint32_t>(std::get<0>(key) - tick));
            tick = std::get<0>(key);
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
        data.insert(data.end(), {0x00, 0xFF, 0x2F, 0x00});
        const auto chunk = TrackChunk(data);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// Chords as scale degrees of a major key (0 = tonic), one per bar.
const int Progression[] = {0, 5, 3, 4, 0, 3, 4, 4, 5, 3, 0, 4, 3, 4, 0, 0};
const int Major[] = {0, 2, 4, 5, 7, 9, 11};

int ScalePitch(int tonic, int degree)
{
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    // Negative degrees fall to a lower octave: degree -1 gives octave -1 and tonic - 12 + 11;
    // degree 9 gives tonic + 12 + 4.
    return tonic + 12 * octave + Major[degree - 7 * octave];
}

struct Arrangement {
    Track melody{0, 73, 96, {}};   // flute
    Track chords{1, 48, 70, {}};   // strings
    Track bass{2, 32, 88, {}};     // acoustic bass
    Track harp{3, 46, 64, {}};     // harp arpeggios
};

// Bars of melody over the chords: steps and small leaps, resting on a chord
// tone at the end of every phrase.
void Compose(Arrangement& a, int bars, int tonic, Random& random, bool flourishAtEnd)
{
    int degree = 4;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = Progression[bar % std::size(Progression)];
        const bool lastBar = bar == bars - 1;
        const int barStart = bar * 4 * TicksPerBeat;
        for (int tone : {0, 2, 4})
            a.chords.notes.push_back({barStart, 4 * TicksPerBeat - 20, ScalePitch(tonic - 12, chord + tone), 62});
        // Two half notes two octaves down: the chord's root then its fifth, or the root twice in
        // the last bar.
        a.bass.notes.push_back({barStart, 2 * TicksPerBeat - 30, ScalePitch(tonic - 24, chord), 86});
        a.bass.notes.push_back({barStart + 2 * TicksPerBeat, 2 * TicksPerBeat - 30,
                                ScalePitch(tonic - 24, chord + (lastBar ? 0 : 4)), 78});
        for (int i = 0; i < 8 && !lastBar; ++i)
            a.harp.notes.push_back({barStart + i * TicksPerBeat / 2, TicksPerBeat, ScalePitch(tonic, chord + (i % 4) * 2 % 7), 50 + (i % 2) * 8});

        if (lastBar) {
            a.melody.notes.push_back({barStart, 4 * TicksPerBeat, ScalePitch(tonic + 12, chord), 90});
            if (flourishAtEnd)
                a.harp.notes.push_back({barStart, 4 * TicksPerBeat, ScalePitch(tonic + 12, chord + 2), 70});
            // The last bar holds one long chord root in the melody and ends the piece.
            break;
        }
        const bool phraseEnd = bar % 4 == 3;
        int beat = 0;
        while (beat < 8) { // eighths
            // At a phrase end the notes are quarters until eighth 4, then one note to the bar's
            // end: quarter, quarter, half. Elsewhere about one note in three is a quarter, cut at
            // the bar line.
            int length = (random.Below(3) == 0 || phraseEnd) ? 2 : 1;
            if (phraseEnd && beat >= 4)
                length = 8 - beat;
            if (beat + length > 8)
                length = 8 - beat;
            const bool onChord = beat % 2 == 0 || phraseEnd;
            const int step = random.Below(5) - 2;
            degree = std::clamp(degree + step, chord - 1, chord + 9);
            if (onChord) {
                // Pull to the nearest chord tone.
                int best = degree, bestDistance = 99;
                // Ties go to the lower tone, since only a strictly smaller distance replaces best:
                // with chord 3 and degree 6, tones 5 and 7 both lie 1 away and 5 wins.
                for (int tone = chord - 7; tone <= chord + 14; ++tone) {
                    const int inChord = ((tone - chord) % 7 + 7) % 7;
                    if ((inChord == 0 || inChord == 2 || inChord == 4) && std::abs(tone - degree) < bestDistance) {
                        bestDistance = std::abs(tone - degree);
                        best = tone;
                    }
                }
                degree = best;
            }
            // Each note stops 15 ticks short of its full length; the bar's first note is played
            // louder.
            a.melody.notes.push_back({barStart + beat * TicksPerBeat / 2, length * TicksPerBeat / 2 - 15,
                                      ScalePitch(tonic + 12, degree), beat == 0 ? 92 : 78});
            beat += length;
        }
    }
}

std::vector<std::uint8_t> ComposePiece(double seconds, unsigned seed, int beatsPerMinute, int tonic, bool jingle)
{
    // At least two bars: 5 seconds at 102 beats per minute is 5 × 102 / 240 = 2.125, rounded to 2
    // bars.
    const int bars = std::max(2, static_cast<int>(std::lround(seconds * beatsPerMinute / 60.0 / 4.0)));
    Random random(seed);
    Arrangement a;
    Compose(a, bars, tonic, random, jingle);
    std::vector<Track> tracks = {a.melody, a.chords, a.bass, a.harp};
    return WriteMidi(tracks, beatsPerMinute, jingle ? "Jingle" : "Slideshow");
}

} // namespace

std::vector<std::uint8_t> ComposeJingle(double seconds, unsigned seed)
{
    return ComposePiece(seconds, seed, 102, 60, true);
}

std::vector<std::uint8_t> ComposeShowMusic(double seconds, unsigned seed)
{
    // Seed + 7 gives the slideshow a different random sequence from the jingle's for the same
    // seed.
    return ComposePiece(seconds, seed + 7, 84, 55, false);
}
