/*
 * Makes and reads test JPEGs directly with libjpeg. EncodeTestJpeg paints a gradient and encodes
 * it, and ScrambleJpeg XORs it with the key runs of a key text. The file-reading helpers share
 * Decode, which takes a callback that installs the data source, so plain memory and scrambled
 * files go through the same error handling. On a libjpeg error, Decode returns ok false instead of
 * ending the process.
 */
#include "support/JpegFiles.h"

#include "pictures/JpegEncode.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/ScramblingSource.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <jpeglib.h>

namespace {

// pub is the first member, so the jpeg_error_mgr pointer that libjpeg keeps can be cast back to
// the whole struct.
struct JumpingError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JumpBack(j_common_ptr cinfo)
{
    // Replaces libjpeg's exit on error with a jump back into Decode's setjmp.
    std::longjmp(reinterpret_cast<JumpingError*>(cinfo->err)->jump, 1);
}

// Counts warnings as the library's own handler does, without printing.
void Quiet(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings; trace messages at higher levels are dropped.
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
    // Returns 0 when first called and 1 after JumpBack. In that case the warnings seen so far are
    // kept and the decompressor is freed.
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
    // Bytes per output row, which is width times components, for example 3 for RGB.
    const size_t rowSize = cinfo.output_width * cinfo.output_components;
    result.rgb.resize(rowSize * cinfo.output_height);
    // Rows are read one at a time straight into their place in result.rgb.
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
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Red rises from 0 at the left to 248 at x = 39 when width is 40 (39*255/40). Green
            // works the same way down the rows.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            // Blue repeats every 64 steps along the diagonals, from 0 up to 252.
            p[2] = static_cast<std::uint8_t>((x + y) % 64 * 4);
        }
    return EncodeRgbJpeg(rgb.data(), width, height, static_cast<size_t>(width) * 3, 90, extraMarkerBytes);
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
    // An unopened file gives a default DecodedJpeg, whose ok is false.
    if (!file)
        return {};
    KeyStream keys;
    keys.SeedFromText(keyText);
    DecodedJpeg result = Decode([&](j_decompress_ptr cinfo) { ScramblingSource(cinfo, file, keys); });
    // Closed only after Decode, because the source reads from the file throughout decoding.
    std::fclose(file);
    return result;
}
