// A 768 x 512 photograph through the picture cache's own path, from the
// request for a view to its filled slot: the request, the decoding
// thread's start, the scrambled file read through the descrambling source
// and decoded row by row into the slot's 32-bit pixels, and the waiting
// caller's wake-up. The baseline is libjpeg-turbo decoding the plain file
// from memory in one call into the same 32-bit pixels. Prints both medians and their ratio;
// exits with 2 when the ratio misses its target.
#include "BenchFigures.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "pictures/BackgroundDecode.h"
#include "pictures/JpegEncode.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureDecode.h"
#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

constexpr int Width = 768, Height = 512, Rounds = 300;
constexpr double TargetRatio = 1.05;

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
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPROW> rows(Height);
    for (int y = 0; y < Height; ++y)
        rows[y] = &pixels[static_cast<size_t>(y) * Width * 4];
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline, Height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// The smallest region a table file holds, every view showing the same
// landscape photograph; views taken in turns are each decoded anew.
RegionDescription OnePhotographRegion()
{
    RegionDescription region;
    region.mapWidth = 1000;
    region.mapHeight = 1000;
    for (int p = 0; p < 20; ++p) {
        PlaceDescription place;
        place.name = "Place " + std::to_string(100 + p);
        place.x = 40 * p;
        place.y = 45 * p;
        for (int v = 0; v < 3; ++v)
            place.views.push_back({"View", "Caption", "3412", 0, 0, 1900});
        region.places.push_back(std::move(place));
    }
    return region;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / "armtour-picture-decode-bench";
    std::filesystem::create_directories(dir);
    SetDataDir(dir);
    const std::vector<std::uint8_t> plain = EncodePhotoLike();
    std::vector<std::uint8_t> scrambled = plain;
    const std::string picture = PicturePathOfCode("3412");
    KeyStream keys;
    keys.SeedFromText(std::string(KeyTextOfPath(picture)));
    JpegKeyRuns(keys).Apply(scrambled.data(), scrambled.size());
    if (!WriteFile(dir / TableFileName, SerializeTableFile(BuildTableSet(OnePhotographRegion()))) ||
        !WriteFile(DataFilePath(picture), scrambled) || LoadTableFile() != TableLoadResult::Ok) {
        std::fprintf(stderr, "the bench's data set could not be written or loaded\n");
        return 1;
    }
    CreatePictureCache();

    std::vector<std::uint8_t> pixels(static_cast<size_t>(Width) * Height * 4);
    using Clock = std::chrono::steady_clock;
    std::vector<double> cacheTimes, baseTimes, inlineTimes;
    QImage inlineSlot(Width, Height, QImage::Format_RGB32);
    bool ok = true;
    for (int round = 0; round < Rounds && ok; ++round) {
        auto start = Clock::now();
        DecodeFromMemory(plain, pixels);
        baseTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        // Three views in turn: the two slots never hold the one asked for.
        start = Clock::now();
        const QImage& slot = GetViewPicture(round % 3);
        cacheTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const std::uint8_t* last = &pixels[(static_cast<size_t>(Height) * Width - 1) * 4];
        ok = PictureCache()->LoadStatus == LoadOk && slot.size() == QSize(Width, Height) &&
             slot.pixelColor(Width - 1, Height - 1) == QColor(last[2], last[1], last[0]);
        // The same decode on this thread, without the cache around it: what
        // the request, the thread and the wake-up add.
        start = Clock::now();
        PictureDecode decode(0, inlineSlot, inlineSlot.size(), inlineSlot.format(), DataFilePath(picture).string(),
                             KeyTextOfPath(picture), {});
        decode.PrepareTarget();
        ok = RunBackgroundDecode(decode, std::fopen(decode.path.c_str(), "rb")) == LoadOk && ok;
        inlineTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        // What the event loop does between views: the decode's end handler.
        QCoreApplication::processEvents();
    }
    FreePictureCache();
    FreeTables();
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "the cache's decode failed or gave other pixels\n");
        return 1;
    }
    const double base = Median(baseTimes), ours = Median(cacheTimes), ratio = ours / base;
    const bool met = ratio <= TargetRatio;
    std::printf("load average %s, medians of %d rounds in turns\n", LoadAverage().c_str(), Rounds);
    std::printf("libjpeg-turbo from memory, one call: %.3f ms\n", base);
    std::printf("picture cache, request to filled slot: %.3f ms (p90 %.3f)\n", ours, Percentile(cacheTimes, 0.9));
    std::printf("  of which the decode alone, on this thread: %.3f ms\n", Median(inlineTimes));
    std::printf("figure: ratio %.3f, target at most %.2f: %s\n", ratio, TargetRatio, met ? "met" : "not met");
    return met ? 0 : 2;
}
