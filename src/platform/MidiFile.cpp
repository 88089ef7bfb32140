/*
 * Checks whether a byte buffer is a Standard MIDI File and summarises it. It reads the header,
 * then each declared track chunk in turn. While doing so it collects the tempo changes, the count
 * of sounding note-ons and the latest event tick across all tracks, then turns ticks into seconds
 * through the tempo map. Reader is a big-endian cursor bounded by an end offset. Each track gets
 * its own Reader that ends at its chunk's length, so one track cannot read into the next. Any
 * malformed part rejects the whole file.
 */
#include "platform/MidiFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, size_t begin, size_t end) : bytes_(bytes), pos_(begin), end_(end) {}
    bool AtEnd() const { return pos_ >= end_; }
    // The pos_ <= end_ test rejects a position past the end, where the unsigned difference would
    // wrap to a huge value.
    bool Has(size_t n) const { return end_ - pos_ >= n && pos_ <= end_; }
    // Unchecked: callers must confirm Has first.
    std::uint8_t Byte() { return bytes_[pos_++]; }
    // Bytes 00 00 01 E0 with n = 4 give 480.
    std::uint32_t Big(int n)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | Byte();
        return v;
    }
    // Seven bits per byte, with the high bit meaning "more follows". For example, 0x81 0x00 gives
    // 128. A fifth byte is refused.
    std::optional<std::uint32_t> VariableLength()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Has(1))
                return std::nullopt;
            const std::uint8_t b = Byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        return std::nullopt;
    }
    bool Skip(size_t n)
    {
        if (!Has(n))
            return false;
        pos_ += n;
        return true;
    }
    size_t Pos() const { return pos_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    size_t pos_;
    size_t end_;
};

// One instance is shared by all tracks, so a tempo set at the same tick in two tracks keeps the
// later one.
struct TrackEvents {
    std::map<std::uint64_t, std::uint32_t> tempos; // tick -> microseconds per quarter
    std::uint64_t lastTick = 0;
    int notes = 0;
};

// Succeeds only on the end-of-track meta event 0x2F, and anything in the chunk after it is
// ignored.
bool ReadTrack(Reader& r, TrackEvents& events)
{
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!r.AtEnd()) {
        const auto delta = r.VariableLength();
        if (!delta || !r.Has(1))
            return false;
        tick += *delta;
        std::uint8_t status = r.Byte();
        if (status == 0xFF) {
            if (!r.Has(1))
                return false;
            const std::uint8_t type = r.Byte();
            const auto length = r.VariableLength();
            if (!length || !r.Has(*length))
                return false;
            // Has(*length) was already checked, so Big(3) and Skip cannot overrun.
            if (type == 0x51 && *length == 3)
                events.tempos[tick] = r.Big(3);
            else
                r.Skip(*length);
            events.lastTick = std::max(events.lastTick, tick);
            if (type == 0x2F)
                return true;
            continue;
        }
        // System-exclusive events do not move lastTick.
        if (status == 0xF0 || status == 0xF7) {
            const auto length = r.VariableLength();
            if (!length || !r.Skip(*length))
                return false;
            continue;
        }
        int dataBytes;
        if (status & 0x80) {
            running = status;
            // Program change (0xC_) and channel pressure (0xD_) carry one data byte; the other
            // channel messages carry two.
            dataBytes = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
        } else {
            if (!running)
                return false;
            // Example: running status 0x90 followed by 3C 40. Here 3C was read as the status byte,
            // so only 40 is read, and it lands in data[0] as the velocity.
            dataBytes = ((running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0) ? 0 : 1; // first data byte was read as status
            status = running;
        }
        if (!r.Has(static_cast<size_t>(dataBytes)))
            return false;
        std::uint8_t data[2] = {0, 0};
        for (int i = 0; i < dataBytes; ++i)
            data[i] = r.Byte();
        // A note-on with velocity 0 acts as a note-off and is not counted.
        if ((status & 0xF0) == 0x90 && (dataBytes == 2 ? data[1] : data[0]) > 0)
            ++events.notes;
        events.lastTick = std::max(events.lastTick, tick);
    }
    return false; // no end-of-track event
}

} // namespace

std::optional<MidiFileSummary> ParseMidiFile(const std::vector<std::uint8_t>& bytes)
{
    Reader header(bytes, 0, bytes.size());
    // Fourteen bytes are "MThd", a length that must be 6, and three 16-bit fields.
    if (!header.Has(14) || header.Big(4) != 0x4D546864 /* MThd */ || header.Big(4) != 6)
        return std::nullopt;
    MidiFileSummary summary;
    summary.format = static_cast<int>(header.Big(2));
    const int declaredTracks = static_cast<int>(header.Big(2));
    const std::uint32_t division = header.Big(2);
    // A set high bit in the division means SMPTE timing, which is refused; only ticks per quarter
    // note are accepted.
    if (summary.format > 2 || declaredTracks < 1 || division == 0 || (division & 0x8000))
        return std::nullopt;

    TrackEvents events;
    size_t pos = header.Pos();
    // Chunks must follow each other directly. A chunk that is not MTrk fails rather than being
    // skipped.
    for (int t = 0; t < declaredTracks; ++t) {
        Reader chunk(bytes, pos, bytes.size());
        if (!chunk.Has(8))
            return std::nullopt;
        const std::uint32_t id = chunk.Big(4);
        const std::uint32_t length = chunk.Big(4);
        if (id != 0x4D54726B /* MTrk */ || !chunk.Has(length))
            return std::nullopt;
        Reader track(bytes, chunk.Pos(), chunk.Pos() + length);
        if (!ReadTrack(track, events))
            return std::nullopt;
        pos = chunk.Pos() + length;
        ++summary.tracks;
    }
    summary.notes = events.notes;

    // Seconds up to the last event, following the tempo map (default 120 bpm).
    double seconds = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;
    // The map walks tempos in tick order. For example, take a division of 480 and a last tick of
    // 1920, with a tempo of 250000 at tick 960. Ticks 0 to 960 at 500000 give 1 s, and ticks 960
    // to 1920 give 0.5 s, so the total is 1.5 s.
    for (const auto& [at, newTempo] : events.tempos) {
        if (at >= events.lastTick)
            break;
        seconds += static_cast<double>(at - tick) * tempo / 1e6 / division;
        tick = at;
        tempo = newTempo;
    }
    seconds += static_cast<double>(events.lastTick - tick) * tempo / 1e6 / division;
    summary.seconds = seconds;
    return summary;
}

// Reads the whole file into memory. A file that cannot be opened gives nothing.
std::optional<MidiFileSummary> ReadMidiFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return ParseMidiFile(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}
