/*
 * Converts any QImage to packed 24-bit RGB and encodes it with EncodeRgbJpeg at the given quality,
 * passing the converted image's own row stride.
 */
#include "JpegWriter.h"

#include "pictures/JpegEncode.h"

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return EncodeRgbJpeg(rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::size_t>(rgb.bytesPerLine()),
                         quality);
}
