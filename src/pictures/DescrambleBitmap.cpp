/*
 * XORs a bitmap's rows with key bytes drawn from a KeyStream seeded by the key text. Each key byte
 * holds for a run whose length comes from the stream's top 16 bits, and the run carries on across
 * rows.
 */
#include "pictures/DescrambleBitmap.h"

#include "pictures/KeyStream.h"

#include <algorithm>

namespace {

struct BitmapKey {
    std::uint8_t key;
    std::uint16_t run;
};

BitmapKey MonoKey(BitmapKey key)
{
    // One-bit pictures turn each key into all zeros or all ones according to its low bit, and keep
    // only 12 bits of the run.
    return {static_cast<std::uint8_t>((key.key & 1) ? 0x00 : 0xFF), static_cast<std::uint16_t>(key.run & 0x0FFF)};
}

} // namespace

void DescrambleBitmap(const BitmapRows& bitmap, std::string_view keyText)
{
    const bool mono = bitmap.bitsPerPixel == 1;
    KeyStream s;
    s.SeedFromText(keyText);
    BitmapKey current{s.TopByte(), 0};
    s.Steps(8);
    current.run = s.TopHalf();
    if (mono)
        current = MonoKey(current);

    const size_t wanted = static_cast<size_t>(mono ? bitmap.width / 8 : bitmap.width);
    const size_t bytesPerRow = std::min(wanted, bitmap.rowBytes);
    for (int row = 0; row < bitmap.height; ++row) {
        std::uint8_t* bytes = bitmap.bits + row * bitmap.bytesPerLine;
        for (size_t i = 0; i < bytesPerRow; ++i) {
            bytes[i] ^= current.key;
            if (--current.run == 0) {
                s.Steps(8);
                current.key = s.TopByte();
                s.Steps(8);
                current.run = s.TopHalf();
                if (mono)
                    current = MonoKey(current);
            }
        }
    }
}
