// mkregion --photos on generated photographs of 4000 x 3000 with GPS tags,
// against the plain decode-and-scale of the same files in the same run:
// each file read whole and decoded by libjpeg-turbo at the smallest DCT
// scale that covers its view, then shrunk by area averaging to the view's
// size, on every core. Prints photographs per second of both, their
// ratio, and the build's peak memory for a quarter of the photographs and
// for all of them.
//   photo_region_bench [PHOTOGRAPHS] [--folder DIR]
// With --folder the photographs are made there once and kept.
#include "ParallelFor.h"
#include "ViewPicture.h"

#include "pictures/JpegEncode.h"
#include "support/TaggedPhotos.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Width = 4000, Height = 3000, Folders = 4, Patterns = 6;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A photograph-like picture: light falling across the frame, a horizon,
// and fine detail at every scale, which is what makes a camera's JPEG
// files 3 to 4 MB.
std::vector<std::uint8_t> PatternJpeg(int seed)
{
    std::vector<std::uint8_t> rgb(static_cast<size_t>(Width) * Height * 3);
    std::uint32_t noise = 2654435761u * static_cast<std::uint32_t>(seed + 1);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double grain = static_cast<double>(noise >> 24) - 128;
            const double sky = y < Height * (0.4 + 0.05 * std::sin(x * 0.003 + seed));
            const double wave = 30 * std::sin(x * 0.02 + y * 0.013 * (seed + 1)) * std::cos(y * 0.007);
            std::uint8_t* p = &rgb[(static_cast<size_t>(y) * Width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(sky ? 120 + wave / 3 + grain / 12 : 90 + wave + grain / 6, 0.0, 255.0));
            p[1] = static_cast<std::uint8_t>(std::clamp(sky ? 160 + wave / 3 + grain / 12 : 110 + wave + grain / 6, 0.0, 255.0));
            p[2] = static_cast<std::uint8_t>(std::clamp(sky ? 220 + grain / 12 : 60 + wave / 2 + grain / 6, 0.0, 255.0));
        }
    return EncodeRgbJpeg(rgb.data(), Width, Height, static_cast<size_t>(Width) * 3, 92);
}

int OrientationOf(int n)
{
    return n % 5 == 0 ? 6 : 1; // every fifth held upright
}

// Photographs in four folders, 25 to a spot, spots 300 m apart.
std::vector<fs::path> MakePhotographs(const fs::path& folder, int count)
{
    std::vector<std::vector<std::uint8_t>> patterns;
    for (int k = 0; k < Patterns; ++k)
        patterns.push_back(PatternJpeg(k));
    std::vector<fs::path> files;
    for (int n = 0; n < count; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "day%d/IMG_%04d.JPG", n % Folders, n);
        files.push_back(folder / name);
    }
    ForEachIndex(count, [&](int n) {
        if (fs::exists(files[static_cast<size_t>(n)]))
            return;
        PhotoTags tags;
        double latitude = 45.43, longitude = 12.33;
        MoveBy(latitude, longitude, 300.0 * (n / 25 % 7) + n % 5 * 8, 300.0 * (n / 175) + n % 3 * 8);
        tags.latitude = latitude;
        tags.longitude = longitude;
        tags.orientation = OrientationOf(n);
        char taken[32];
        std::snprintf(taken, sizeof taken, "2024:05:%02d %02d:%02d:00", 1 + n / 100, 8 + n % 100 / 10, n % 10 * 5);
        tags.taken = taken;
        tags.xmpKeywords = {n % 3 ? "Canals" : "Churches"};
        WriteTaggedPhoto(files[static_cast<size_t>(n)], patterns[static_cast<size_t>(n) % Patterns], tags);
    });
    return files;
}

std::vector<std::uint8_t> ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The baseline: every file read and decoded to its view's size, no more.
double DecodeAndScale(const std::vector<fs::path>& files)
{
    const auto start = Clock::now();
    std::atomic<int> failed{0};
    ForEachIndex(static_cast<int>(files.size()), [&](int n) {
        const ViewFit fit = FitIntoView(Width, Height, OrientationOf(n));
        RgbPicture picture;
        std::string problem;
        if (!DecodeShrunk(ReadWhole(files[static_cast<size_t>(n)]), fit.storedWidth, fit.storedHeight, picture, problem))
            ++failed;
    });
    if (failed)
        std::fprintf(stderr, "%d photographs failed to decode\n", failed.load());
    return Seconds(start);
}

struct BuildRun {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// mkregion as a process of its own, with its peak resident memory.
BuildRun Build(const fs::path& photos, const fs::path& out)
{
    fs::remove_all(out);
    BuildRun run;
    const auto start = Clock::now();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(MKREGION_PATH, "mkregion", "--photos", photos.c_str(), "--out", out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = Seconds(start);
    run.peakMb = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    int count = 1000;
    fs::path folder;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--folder" && i + 1 < argc)
            folder = argv[++i];
        else
            count = std::max(Folders, std::atoi(argv[i]));
    }
    const bool keep = !folder.empty();
    if (!keep) {
        char pattern[] = "/tmp/photo-region-bench-XXXXXX";
        folder = mkdtemp(pattern);
    }
    const fs::path photos = folder / "photographs", out = folder / "region";
    std::printf("making %d photographs of %d x %d in %s ...\n", count, Width, Height, photos.c_str());
    std::fflush(stdout);
    const std::vector<fs::path> files = MakePhotographs(photos, count);
    std::uintmax_t bytes = 0;
    for (const auto& file : files)
        bytes += fs::file_size(file);
    std::printf("%.1f MB a photograph on average; %u cores\n", bytes / 1e6 / count, std::thread::hardware_concurrency());

    DecodeAndScale(files); // the files into the page cache for both
    const double plain = DecodeAndScale(files);
    const BuildRun whole = Build(photos, out);
    const double plainAgain = DecodeAndScale(files);
    const BuildRun quarter = Build(photos / "day0", folder / "quarter");
    const double baseline = std::min(plain, plainAgain);
    std::printf("plain decode-and-scale   %7.1f s  %6.1f photographs/s (runs %.1f s, %.1f s)\n", baseline,
                count / baseline, plain, plainAgain);
    std::printf("mkregion --photos        %7.1f s  %6.1f photographs/s  peak %.0f MB%s\n", whole.seconds,
                count / whole.seconds, whole.peakMb, whole.ok ? "" : "  (FAILED)");
    std::printf("ratio build / plain      %7.2f  target at most 1.30: %s\n", whole.seconds / baseline,
                whole.seconds / baseline <= 1.3 ? "met" : "NOT met");
    std::printf("a quarter (%d photographs): peak %.0f MB; all: %.0f MB%s\n", count / Folders, quarter.peakMb,
                whole.peakMb, quarter.ok ? "" : "  (FAILED)");
    if (!keep)
        fs::remove_all(folder);
    return whole.ok && quarter.ok ? 0 : 1;
}
