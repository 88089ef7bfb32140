// NearestPlace and the four compass steps on 32000 places, against scans of
// every candidate, on a square map and on a long thin one (32000 x 1000).
// Checks that both give the same places, then prints the medians and the
// ratio (scan time over query time) for each query. Exits with 1 when a
// query differs from its scan, with 2 when a ratio misses its target.
#include "BenchFigures.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "support/BruteForcePlaces.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int PlaceCount = 32000, Samples = 2000, Rounds = 7;
constexpr double TargetRatio = 50;

// Below keeps bits 8 to 31 of the new state, modulo limit. Limit must be above zero, since zero
// would divide by zero.
struct Lcg {
    std::uint32_t state;
    int Below(int limit)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limit));
    }
};

// Seed 7 makes every run build the same places. Codes repeat every 10000 places, so place 12345
// gets "2345". On the thin map, 32000 places share 1000 rows, so many places have the same y.
RegionDescription ScatteredRegion(int width, int height)
{
    RegionDescription region;
    region.mapWidth = width;
    region.mapHeight = height;
    Lcg random{7};
    for (int p = 0; p < PlaceCount; ++p) {
        PlaceDescription place;
        char name[32], code[8];
        std::snprintf(name, sizeof name, "%c%c Place %05d", 'A' + random.Below(26), 'a' + random.Below(26), p);
        std::snprintf(code, sizeof code, "%04d", p % 10000);
        place.name = name;
        place.x = random.Below(width);
        place.y = random.Below(height);
        place.views.push_back({"View", "Caption", code, 0, 0, 1900});
        region.places.push_back(std::move(place));
    }
    return region;
}

// Writes the serialized tables into dir as TableFileName, points the data directory there and
// loads them, returning false unless the load is Ok. The ofstream is a temporary, so it is flushed
// and closed at the end of its statement, before LoadTableFile reads the file.
bool LoadRegion(const RegionDescription& region, const std::filesystem::path& dir)
{
    const std::vector<std::uint8_t> bytes = SerializeTableFile(BuildTableSet(region));
    std::ofstream(dir / TableFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SetDataDir(dir);
    return LoadTableFile() == TableLoadResult::Ok;
}

// Milliseconds for one pass of query over every sample (median of rounds).
double PassTime(const std::function<int(int)>& query, int rounds)
{
    using Clock = std::chrono::steady_clock;
    // sink is volatile so the query calls, whose results are otherwise unused, are not optimised
    // away from the timed loop.
    std::vector<double> times;
    volatile int sink = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < Samples; ++i)
            sink = sink + query(i);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

struct Query {
    const char* name;
    std::function<int(int)> fast;
    std::function<int(int)> brute;
};

struct MapResult {
    bool same = true; // every query gave its scan's place
    bool met = true;  // every ratio reached its target
};

MapResult RunMap(const char* mapName, int width, int height, const std::filesystem::path& dir)
{
    MapResult result;
    // A failed load counts as a mismatch, so main returns 1 and does not run the thin map.
    if (!LoadRegion(ScatteredRegion(width, height), dir)) {
        std::fprintf(stderr, "the %s map's table file did not load\n", mapName);
        result.same = false;
        return result;
    }
    // A second seed, 99, draws the sample points and start places. Both the check and the timing
    // use these same inputs for the query and for its scan.
    Lcg random{99};
    std::vector<int> xs, ys, places;
    for (int i = 0; i < Samples; ++i) {
        xs.push_back(random.Below(width));
        ys.push_back(random.Below(height));
        places.push_back(random.Below(PlaceCount));
    }
    const std::vector<Query> queries = {
        {"NearestPlace", [&](int i) { return NearestPlace(xs[i], ys[i], -1); },
         [&](int i) { return BruteNearestPlace(xs[i], ys[i]); }},
        {"StepNorth", [&](int i) { return StepNorth(places[i]); }, [&](int i) { return BruteStepNorth(places[i]); }},
        {"StepSouth", [&](int i) { return StepSouth(places[i]); }, [&](int i) { return BruteStepSouth(places[i]); }},
        {"StepWest", [&](int i) { return StepWest(places[i]); }, [&](int i) { return BruteStepWest(places[i]); }},
        {"StepEast", [&](int i) { return StepEast(places[i]); }, [&](int i) { return BruteStepEast(places[i]); }},
    };
    std::printf("%s map %d x %d, %d places, %d queries a pass\n", mapName, width, height, PlaceCount, Samples);
    for (const Query& query : queries) {
        for (int i = 0; i < Samples; ++i) {
            // At the first mismatch the sample is reported and checking stops for this query. Its
            // timing still runs.
            if (query.fast(i) != query.brute(i)) {
                std::fprintf(stderr, "%s differs from the scan at sample %d: %d, scan %d\n", query.name, i,
                             query.fast(i), query.brute(i));
                result.same = false;
                break;
            }
        }
        // The scan is timed over 3 passes and the query over 35. For example, a scan of 400 ms
        // against a query of 5 ms gives a ratio of 80, which meets the target of 50.
        const double scan = PassTime(query.brute, 3), fast = PassTime(query.fast, Rounds * 5);
        const bool met = scan / fast >= TargetRatio;
        result.met = result.met && met;
        std::printf("  %-12s scan %8.3f ms  query %7.3f ms  ratio %7.1f (target at least %.0f: %s)\n", query.name,
                    scan, fast, scan / fast, TargetRatio, met ? "met" : "not met");
    }
    return result;
}

} // namespace

int main()
{
    // Both maps use this one directory; the thin map's file overwrites the square map's.
    const auto dir = std::filesystem::temp_directory_path() / "armtour-place-query-bench";
    std::filesystem::create_directories(dir);
    std::printf("load average %s\n", LoadAverage().c_str());
    const MapResult square = RunMap("square", 32000, 32000, dir);
    // When the square map differs, the thin map is skipped and stands as a default MapResult (same
    // and met both true), so the exit code rests on the square map alone.
    const MapResult thin = square.same ? RunMap("thin", 32000, 1000, dir) : MapResult{};
    // The tables are freed before their directory is removed.
    FreeTables();
    std::filesystem::remove_all(dir);
    if (!square.same || !thin.same)
        return 1;
    // A mismatch has already returned 1 above. Otherwise this returns 0 only when both maps met
    // every target, and 2 when either missed one.
    return square.met && thin.met ? 0 : 2;
}
