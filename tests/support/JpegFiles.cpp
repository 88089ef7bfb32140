#include "support/JpegFiles.h"

#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/ScramblingSource.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <jpeglib.h>

namespace {

struct JumpingError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JumpingError*>(cinfo->err)->jump, 1);
}

// Counts warnings as the library's own handler does, without printing.
void Quiet(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

DecodedJpeg Decode(const std::function<void(j_decompress_ptr)>& installSource)
{
    DecodedJpeg result;
    jpeg_decompress_struct cinfo{};
    JumpingError error{};
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = JumpBack;
    error.pub.emit_message = Quiet;
    if (setjmp(error.jump)) {
        result.warnings = error.pub.num_warnings;
        jpeg_destroy_decompress(&cinfo);
        result.ok = false;
        return result;
    }
    jpeg_create_decompress(&cinfo);
    installSource(&cinfo);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    result.width = static_cast<int>(cinfo.output_width);
    result.height = static_cast<int>(cinfo.output_height);
    const size_t rowSize = cinfo.output_width * cinfo.output_components;
    result.rgb.resize(rowSize * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = result.rgb.data() + rowSize * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    result.warnings = error.pub.num_warnings;
    jpeg_destroy_decompress(&cinfo);
    result.ok = true;
    return result;
}

} // namespace

std::vector<std::uint8_t> EncodeTestJpeg(int width, int height, int extraMarkerBytes)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    if (extraMarkerBytes > 0) {
        std::vector<JOCTET> payload(static_cast<size_t>(extraMarkerBytes), 0x5A);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, payload.data(), static_cast<unsigned>(payload.size()));
    }
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<std::uint8_t>(x * 255 / width);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y * 255 / height);
            row[x * 3 + 2] = static_cast<std::uint8_t>((x + y) % 64 * 4);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

std::vector<std::uint8_t> ScrambleJpeg(std::vector<std::uint8_t> bytes, const std::string& keyText)
{
    KeyStream keys;
    keys.SeedFromText(keyText);
    JpegKeyRuns runs(keys);
    runs.Apply(bytes.data(), bytes.size());
    return bytes;
}

DecodedJpeg DecodePlainJpeg(const std::vector<std::uint8_t>& bytes)
{
    return Decode([&](j_decompress_ptr cinfo) { jpeg_mem_src(cinfo, bytes.data(), bytes.size()); });
}

DecodedJpeg DecodeScrambledJpegFile(const std::string& path, const std::string& keyText)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    KeyStream keys;
    keys.SeedFromText(keyText);
    DecodedJpeg result = Decode([&](j_decompress_ptr cinfo) { ScramblingSource(cinfo, file, keys); });
    std::fclose(file);
    return result;
}
