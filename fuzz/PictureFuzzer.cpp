// A scrambled JPEG decoded the way the picture cache fills a slot: through
// the descrambling source, row by row, blue-green-red, refused unless it
// fits the slot. The input is the four-character key text, then the file.
#include "pictures/JpegReader.h"
#include "pictures/KeyStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The largest slot the cache sizes: landscape 768 wide, portrait 600 high.
constexpr int MaxSlotWidth = 768, MaxSlotHeight = 600;
// Bytes after each row that the decoder must leave alone. The decoder is
// not instrumented, so a write past the row would go unseen without them.
constexpr std::size_t GuardBytes = 64;
constexpr std::uint8_t GuardValue = 0xA5;

void DecodeIntoSlot(std::FILE* file, KeyStream& keys)
{
    JpegReader reader;
    if (!reader.OpenJpeg(file, keys, JpegReader::Order::BlueGreenRed))
        return;
    const int width = reader.Width(), height = reader.Height();
    if (width < 1 || height < 1 || width > MaxSlotWidth || height > MaxSlotHeight || reader.Components() != 3) {
        reader.FinishJpeg(false);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> slot(static_cast<std::size_t>(height) * rowBytes + GuardBytes, GuardValue);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        ok = reader.ReadJpegRow(slot.data() + static_cast<std::size_t>(y) * rowBytes);
        if (!std::all_of(slot.end() - GuardBytes, slot.end(), [](std::uint8_t b) { return b == GuardValue; }))
            std::abort();
    }
    reader.FinishJpeg(ok);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t KeyLength = 4;
    if (size <= KeyLength)
        return 0;
    KeyStream keys;
    keys.SeedFromText(std::string_view(reinterpret_cast<const char*>(data), KeyLength));
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + KeyLength), size - KeyLength, "rb");
    if (!file)
        std::abort();
    DecodeIntoSlot(file, keys);
    std::fclose(file);
    return 0;
}
