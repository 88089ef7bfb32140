/*
 * Reads and writes uncompressed BMP files of 1, 8 or 24 bits per pixel, stored bottom-up or
 * top-down, from bytes in memory. ParseBmp checks the headers and copies the palette and the pixel
 * rows as stored. Rows presents those rows top row first for descrambling. SerializeBmp writes
 * them back with a 40-byte information header, whatever header size was read.
 */
#include "pictures/BmpFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian; all of ParseBmp's reads lie within the 54 bytes it checks for first.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Read16(const std::vector<std::uint8_t>& b, size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;

// The information headers of Windows bitmaps, versions 3 to 5 (and OS/2's
// second). The map window's bitmap loader reads any other size as the old
// 12-byte header, so the tools refuse them rather than read them otherwise.
bool IsWindowsInfoHeader(std::uint32_t size)
{
    return size == InfoHeaderSize || size == 64 || size == 108 || size == 124;
}

} // namespace

BitmapRows BmpImage::Rows()
{
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(Stride());
    // A bottom-up file stores the top row last, so the walk starts there and steps backwards: with
    // height 4 and stride 12, the top row is at byte 36 and the step is -12.
    std::uint8_t* top = bottomUp ? pixels.data() + (height - 1) * stride : pixels.data();
    return {top, width, height, bitsPerPixel, bottomUp ? -stride : stride, Stride()};
}

std::optional<BmpImage> ParseBmp(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = Read32(bytes, 10);
    const std::uint32_t infoSize = Read32(bytes, 14);
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
    const std::uint16_t planes = Read16(bytes, 26);
    const std::uint16_t bits = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    const std::uint32_t colours = Read32(bytes, 46);
    // A negative height marks top-down rows; a zero height, any compression and any other depth
    // are refused.
    if (!IsWindowsInfoHeader(infoSize) || planes != 1 || compression != 0 || (bits != 1 && bits != 8 && bits != 24) ||
        width <= 0 || width > 65536 || height == 0 || height < -65536 || height > 65536)
        return std::nullopt;
    BmpImage image;
    image.width = width;
    image.height = height < 0 ? -height : height;
    image.bottomUp = height > 0;
    image.bitsPerPixel = bits;
    // Pixels said to start inside the headers or the palette the file
    // declares are refused: the map window's loader would read them from
    // after the palette instead.
    size_t pixelsAt = FileHeaderSize + infoSize;
    if (bits <= 8) {
        // That loader also refuses a palette of more than 256 colours.
        if (colours > 256)
            return std::nullopt;
        // A count of 0 means the full palette for the depth: 256 entries at 8 bits, 2 at 1 bit.
        // Only as many entries as the depth can index are kept, but the pixels start after all the
        // declared ones.
        const size_t declared = colours == 0 ? 1u << bits : colours;
        const size_t kept = std::min<size_t>(declared, 1u << bits);
        if (pixelsAt + declared * 4 > bytes.size())
            return std::nullopt;
        image.palette.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pixelsAt),
                             bytes.begin() + static_cast<std::ptrdiff_t>(pixelsAt + kept * 4));
        pixelsAt += declared * 4;
    }
    // Stride rounds each row up to 4 bytes: 10 pixels at 1 bit take 4 bytes, and 3 pixels at 24
    // bits take 12.
    const size_t size = image.Stride() * static_cast<size_t>(image.height);
    // The size is checked as a difference, so a large offset cannot wrap the sum.
    if (pixelOffset < pixelsAt || pixelOffset > bytes.size() || bytes.size() - pixelOffset < size)
        return std::nullopt;
    image.pixels.assign(bytes.begin() + pixelOffset, bytes.begin() + static_cast<std::ptrdiff_t>(pixelOffset + size));
    return image;
}

std::vector<std::uint8_t> SerializeBmp(const BmpImage& image)
{
    // The palette is written whole, so its size in bytes divided by 4 gives the colour count
    // written further on.
    const std::uint32_t pixelOffset =
        static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize + image.palette.size());
    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + image.pixels.size());
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(pixelOffset + image.pixels.size()));
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, InfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(image.width));
    // A top-down image is written with a negative height, the form in which ParseBmp reads it.
    Put32(out, static_cast<std::uint32_t>(image.bottomUp ? image.height : -image.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(image.bitsPerPixel));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(image.pixels.size()));
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(image.palette.size() / 4));
    Put32(out, 0);
    out.insert(out.end(), image.palette.begin(), image.palette.end());
    out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    return out;
}
