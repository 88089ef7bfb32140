// A scrambled JPEG decoded the way the picture cache fills a slot: through
// the descrambling source, row by row, blue-green-red, refused unless it
// fits the slot. The input is the four-character key text, then the file.
// A picture that fills its slot must be the picture libjpeg-turbo decodes
// from the whole file descrambled at once.
#include "pictures/JpegReader.h"
#include "pictures/KeyStream.h"
#include "support/JpegFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The largest slot the cache sizes: landscape 768 wide, portrait 600 high.
constexpr int MaxSlotWidth = 768, MaxSlotHeight = 600;
// Bytes after the slot that the decoder must leave alone. The decoder is
// not instrumented, so a write past the slot would go unseen without them.
constexpr std::size_t GuardBytes = 64;
constexpr std::uint8_t GuardValue = 0xA5;

struct Slot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // blue, green, red
};

// The slot when the picture fits one and decodes to its end.
bool DecodeIntoSlot(std::FILE* file, KeyStream& keys, Slot& slot)
{
    JpegReader reader;
    if (!reader.OpenJpeg(file, keys, JpegReader::Order::BlueGreenRed))
        return false;
    slot.width = reader.Width();
    slot.height = reader.Height();
    if (slot.width < 1 || slot.height < 1 || slot.width > MaxSlotWidth || slot.height > MaxSlotHeight ||
        reader.Components() != 3) {
        reader.FinishJpeg(false);
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(slot.width) * 3;
    const std::size_t size = static_cast<std::size_t>(slot.height) * rowBytes;
    slot.pixels.assign(size + GuardBytes, GuardValue);
    bool ok = true;
    for (int y = 0; y < slot.height && ok; ++y)
        ok = reader.ReadJpegRow(slot.pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    if (!std::all_of(slot.pixels.begin() + static_cast<std::ptrdiff_t>(size), slot.pixels.end(),
                     [](std::uint8_t b) { return b == GuardValue; }))
        std::abort();
    slot.pixels.resize(size);
    return reader.FinishJpeg(ok) && ok;
}

void CompareWithPlainDecode(const std::vector<std::uint8_t>& file, const std::string& keyText, const Slot& slot)
{
    const DecodedJpeg plain = DecodePlainJpeg(ScrambleJpeg(file, keyText));
    bool same = plain.ok && plain.width == slot.width && plain.height == slot.height &&
                plain.rgb.size() == slot.pixels.size();
    for (std::size_t i = 0; same && i < slot.pixels.size(); i += 3)
        same = slot.pixels[i] == plain.rgb[i + 2] && slot.pixels[i + 1] == plain.rgb[i + 1] &&
               slot.pixels[i + 2] == plain.rgb[i];
    if (!same) {
        std::fprintf(stderr, "The slot differs from the plain decode (%s, %d x %d)\n", plain.ok ? "decoded" : "failed",
                     plain.width, plain.height);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t KeyLength = 4;
    if (size <= KeyLength)
        return 0;
    const std::string keyText(reinterpret_cast<const char*>(data), KeyLength);
    KeyStream keys;
    keys.SeedFromText(keyText);
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + KeyLength), size - KeyLength, "rb");
    if (!file)
        std::abort();
    Slot slot;
    const bool filled = DecodeIntoSlot(file, keys, slot);
    std::fclose(file);
    if (filled)
        CompareWithPlainDecode(std::vector<std::uint8_t>(data + KeyLength, data + size), keyText, slot);
    return 0;
}
