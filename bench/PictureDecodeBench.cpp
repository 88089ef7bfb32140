// Decoding a 768 x 512 photograph the way the picture cache does (from a
// scrambled file, through the descrambling source, row by row into the
// slot with the red-blue swap) against libjpeg-turbo decoding the plain
// file from memory in one call. Prints both medians and their ratio.
#include "BenchFigures.h"
#include "pictures/BackgroundDecode.h"
#include "pictures/JpegEncode.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureDecode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int Width = 768, Height = 512, Rounds = 300;

// A picture with a photograph's mix of smooth sky and busy ground.
std::vector<std::uint8_t> EncodePhotoLike()
{
    std::vector<std::uint8_t> rgb(static_cast<size_t>(Width) * Height * 3);
    std::uint32_t noise = 12345;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>((noise >> 24) % 40) - 20;
            std::uint8_t* p = &rgb[(static_cast<size_t>(y) * Width + x) * 3];
            if (y < Height * 2 / 5) {
                p[0] = static_cast<std::uint8_t>(90 + y / 3);
                p[1] = static_cast<std::uint8_t>(140 + y / 4);
                p[2] = 210;
            } else {
                const double ridge = std::sin(x * 0.03) * 20 + std::sin(x * 0.11 + y * 0.05) * 12;
                p[0] = static_cast<std::uint8_t>(std::clamp(80 + grain + static_cast<int>(ridge), 0, 255));
                p[1] = static_cast<std::uint8_t>(std::clamp(120 + grain + static_cast<int>(ridge), 0, 255));
                p[2] = static_cast<std::uint8_t>(std::clamp(60 + grain / 2, 0, 255));
            }
        }
    return EncodeRgbJpeg(rgb.data(), Width, Height, static_cast<size_t>(Width) * 3, 88);
}

void DecodeFromMemory(const std::vector<std::uint8_t>& jpeg, std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPROW> rows(Height);
    for (int y = 0; y < Height; ++y)
        rows[y] = &pixels[static_cast<size_t>(y) * Width * 3];
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline, Height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

} // namespace

int main()
{
    const std::vector<std::uint8_t> plain = EncodePhotoLike();
    std::vector<std::uint8_t> scrambled = plain;
    KeyStream keys;
    keys.SeedFromText("P012");
    JpegKeyRuns(keys).Apply(scrambled.data(), scrambled.size());
    const auto file = std::filesystem::temp_directory_path() / "armtour-bench-P012.JPG";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(scrambled.data()),
                                                static_cast<std::streamsize>(scrambled.size()));

    QImage slot(Width, Height, QImage::Format_BGR888);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(Width) * Height * 3);

    using Clock = std::chrono::steady_clock;
    std::vector<double> cacheTimes, baseTimes;
    for (int round = 0; round < Rounds; ++round) {
        auto start = Clock::now();
        DecodeFromMemory(plain, pixels);
        baseTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        start = Clock::now();
        PictureDecode decode(0, slot, slot.size(), file.string(), "P012");
        decode.PrepareTarget();
        const int status = RunBackgroundDecode(decode, std::fopen(decode.path.c_str(), "rb"));
        cacheTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (status != LoadOk) {
            std::fprintf(stderr, "the cache's decode failed with status %d\n", status);
            return 1;
        }
    }
    std::filesystem::remove(file);
    const double base = Median(baseTimes), ours = Median(cacheTimes);
    std::printf("libjpeg-turbo from memory, one call: %.3f ms\n", base);
    std::printf("picture cache path (scrambled file, row by row): %.3f ms\n", ours);
    std::printf("ratio: %.3f (target at most 1.05)\n", ours / base);
    return 0;
}
