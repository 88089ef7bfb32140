/*
 * Encodes rows of red, green, blue bytes into a baseline JPEG held in memory, optionally with an
 * APP1 marker of filler bytes, and returns the file's bytes.
 */
#include "pictures/JpegEncode.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

std::vector<std::uint8_t> EncodeRgbJpeg(const std::uint8_t* rgb, int width, int height, std::size_t stride, int quality,
                                        int extraMarkerBytes)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and grows it as it writes; once compression is finished it is
    // copied out and freed with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The colour space must be set before this call, because the defaults it chooses depend on it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    if (extraMarkerBytes > 0) {
        std::vector<JOCTET> payload(static_cast<std::size_t>(extraMarkerBytes), 0x5A);
        // Markers can be written only after start_compress and before the first row.
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, payload.data(), static_cast<unsigned>(payload.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}
