#include "pictures/BmpFile.h"

#include <cstring>

namespace {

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

} // namespace

BitmapRows BmpImage::Rows()
{
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(Stride());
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
    const std::uint16_t bits = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    std::uint32_t colours = Read32(bytes, 46);
    if (infoSize < InfoHeaderSize || compression != 0 || (bits != 1 && bits != 8 && bits != 24) || width <= 0 ||
        width > 65536 || height == 0 || height < -65536 || height > 65536)
        return std::nullopt;
    BmpImage image;
    image.width = width;
    image.height = height < 0 ? -height : height;
    image.bottomUp = height > 0;
    image.bitsPerPixel = bits;
    if (bits <= 8) {
        if (colours == 0 || colours > (1u << bits))
            colours = 1u << bits;
        const size_t paletteAt = FileHeaderSize + infoSize;
        if (paletteAt + colours * 4 > bytes.size())
            return std::nullopt;
        image.palette.assign(bytes.begin() + static_cast<std::ptrdiff_t>(paletteAt),
                             bytes.begin() + static_cast<std::ptrdiff_t>(paletteAt + colours * 4));
    }
    const size_t size = image.Stride() * static_cast<size_t>(image.height);
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < size)
        return std::nullopt;
    image.pixels.assign(bytes.begin() + pixelOffset, bytes.begin() + static_cast<std::ptrdiff_t>(pixelOffset + size));
    return image;
}

std::vector<std::uint8_t> SerializeBmp(const BmpImage& image)
{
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
