// A scrambled JPEG through the picture cache's own decode into a slot:
// the descrambling source, row by row, blue-green-red, refused unless it
// fits the slot. The input is the four-character key text, then the file.
// A picture that fills its slot must be the picture libjpeg-turbo decodes
// from the whole file descrambled at once.
#include "pictures/BackgroundDecode.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureDecode.h"
#include "support/JpegFiles.h"

#include <QImage>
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

std::FILE* OpenInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        std::abort();
    return file;
}

// The size the picture's header gives, as the cache learns it before it
// sizes the slot; empty when the header does not read.
QSize HeaderSize(const std::uint8_t* data, std::size_t size, const std::string& keyText)
{
    KeyStream keys;
    keys.SeedFromText(keyText);
    std::FILE* file = OpenInput(data, size);
    JpegReader reader;
    QSize header;
    if (reader.OpenJpeg(file, keys, JpegReader::Order::BlueGreenRed))
        header = QSize(reader.Width(), reader.Height());
    reader.FinishJpeg(false);
    std::fclose(file);
    return header;
}

void CompareWithPlainDecode(const std::vector<std::uint8_t>& file, const std::string& keyText, const QImage& slot)
{
    const DecodedJpeg plain = DecodePlainJpeg(ScrambleJpeg(file, keyText));
    bool same = plain.ok && plain.width == slot.width() && plain.height == slot.height() &&
                plain.rgb.size() == static_cast<std::size_t>(slot.width()) * slot.height() * 3;
    for (int y = 0; same && y < slot.height(); ++y) {
        const std::uint8_t* row = slot.constScanLine(y);
        const std::uint8_t* expected = plain.rgb.data() + static_cast<std::size_t>(y) * slot.width() * 3;
        for (int x = 0; same && x < slot.width() * 3; x += 3)
            same = row[x] == expected[x + 2] && row[x + 1] == expected[x + 1] && row[x + 2] == expected[x];
    }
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
    const std::uint8_t* file = data + KeyLength;
    const std::size_t fileSize = size - KeyLength;
    const QSize slotSize = HeaderSize(file, fileSize, keyText);
    if (slotSize.isEmpty() || slotSize.width() > MaxSlotWidth || slotSize.height() > MaxSlotHeight)
        return 0;

    // The slot over a buffer of our own, so that bytes past it can be watched.
    const int bytesPerLine = (slotSize.width() * 3 + 3) / 4 * 4;
    const std::size_t slotBytes = static_cast<std::size_t>(bytesPerLine) * slotSize.height();
    std::vector<std::uint8_t> buffer(slotBytes + GuardBytes, GuardValue);
    QImage slot(buffer.data(), slotSize.width(), slotSize.height(), bytesPerLine, QImage::Format_BGR888);
    PictureDecode decode(0, slot, slotSize, QImage::Format_BGR888, "", keyText, {});
    decode.PrepareTarget();
    const int status = RunBackgroundDecode(decode, OpenInput(file, fileSize));
    if (slot.constBits() != buffer.data() ||
        !std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(slotBytes), buffer.end(),
                     [](std::uint8_t b) { return b == GuardValue; }))
        std::abort();
    if (status == LoadOk)
        CompareWithPlainDecode(std::vector<std::uint8_t>(file, file + fileSize), keyText, slot);
    return 0;
}
