// Loading a table file of the largest size the format holds, with every
// check of its orders and lookups, against the same load trusting them and
// against a plain read of the file into memory. Prints the medians and the
// ratios.
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int Places = 4000, ViewsPerPlace = 8, MapSize = 32000, Rounds = 40;

RegionDescription LargestRegion()
{
    RegionDescription region;
    region.mapWidth = MapSize;
    region.mapHeight = MapSize;
    std::uint32_t noise = 7;
    for (int p = 0; p < Places; ++p) {
        PlaceDescription place;
        char name[32];
        noise = noise * 1664525u + 1013904223u;
        std::snprintf(name, sizeof name, "%c%c Place %05d", 'A' + static_cast<int>(noise >> 27) % 26,
                      'a' + static_cast<int>(noise >> 22) % 26, p);
        place.name = name;
        place.x = static_cast<int>((noise >> 8) % MapSize);
        place.y = p * (MapSize / Places);
        for (int v = 0; v < ViewsPerPlace; ++v)
            place.views.push_back({"View " + std::to_string(v), "A caption long enough to fill a line of text.",
                                   "1234", 0, 0, static_cast<std::int16_t>(1800 + v)});
        region.places.push_back(std::move(place));
    }
    return region;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double MedianTime(F&& run)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

} // namespace

int main()
{
    const auto dir = std::filesystem::temp_directory_path() / "armtour-table-bench";
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> bytes = SerializeTableFile(BuildTableSet(LargestRegion()));
    std::ofstream(dir / TableFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SetDataDir(dir);

    bool loaded = true;
    std::vector<char> buffer(bytes.size());
    const double plain = MedianTime([&] {
        std::FILE* file = std::fopen((dir / TableFileName).c_str(), "rb");
        loaded = loaded && file && std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size();
        if (file)
            std::fclose(file);
    });
    const double trusting = MedianTime([&] { loaded = loaded && LoadTableFile(TableOrders::Trust) == TableLoadResult::Ok; });
    const double checked = MedianTime([&] { loaded = loaded && LoadTableFile() == TableLoadResult::Ok; });
    std::filesystem::remove_all(dir);
    if (!loaded) {
        std::fprintf(stderr, "the table file did not load\n");
        return 1;
    }
    std::printf("table file of %zu bytes (%d views, %d places, map %d x %d)\n", bytes.size(), Places * ViewsPerPlace,
                Places, MapSize, MapSize);
    std::printf("plain read into memory: %.3f ms\n", plain);
    std::printf("load without the order checks: %.3f ms\n", trusting);
    std::printf("load with every check: %.3f ms\n", checked);
    std::printf("ratio to the load without the order checks: %.3f (target at most 1.2)\n", checked / trusting);
    std::printf("ratio to a plain read: %.3f\n", checked / plain);
    return 0;
}
