// Loading a table file of the largest size the format holds (32000 places,
// 32000 views), with every check of its records, orders and lookups,
// against a plain read of the same file: in this process, and as whole
// processes (this program started again to do only the one or the other).
// Prints the medians and the ratios. Both sides read into the same kind of
// memory (huge-page blocks given back to the system when freed, as in the
// program), so neither gains from memory the other cannot have. The figure
// is the in-process ratio: process start and exit, the same on both sides,
// pull the whole-process ratio towards 1. Exits with 2 when it misses its
// target.
#include "BenchFigures.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "platform/LargeBlocks.h"
#include "platform/MemoryUse.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Places = 32000, MapSize = 32000, Rounds = 40, ProcessRounds = 40;
constexpr double TargetRatio = 1.2;

RegionDescription LargestRegion()
{
    RegionDescription region;
    region.mapWidth = MapSize;
    region.mapHeight = MapSize;
    std::uint32_t noise = 7;
    for (int p = 0; p < Places; ++p) {
        PlaceDescription place;
        char name[32], code[8];
        noise = noise * 1664525u + 1013904223u;
        std::snprintf(name, sizeof name, "%c%c Place %05d", 'A' + static_cast<int>(noise >> 27) % 26,
                      'a' + static_cast<int>(noise >> 22) % 26, p);
        std::snprintf(code, sizeof code, "%04d", p % 10000);
        place.name = name;
        place.x = static_cast<int>((noise >> 8) % MapSize);
        place.y = p;
        place.views.push_back({"View", "A caption long enough to fill a line of text.", code, 0, 0, 1900});
        region.places.push_back(std::move(place));
    }
    return region;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LargeBlockFree {
    void operator()(void* block) const { FreeLargeBlock(block); }
};

// What any program does to have the file in memory: open, allocate, read;
// the block is asked for the way the load asks for its tables.
bool PlainRead(const std::filesystem::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    const auto size = static_cast<size_t>(std::filesystem::file_size(file));
    const std::unique_ptr<void, LargeBlockFree> buffer(AllocateLargeBlock(size));
    const bool read = buffer && std::fread(buffer.get(), 1, size, f) == size;
    std::fclose(f);
    return read;
}

bool CheckedLoad()
{
    return LoadTableFile() == TableLoadResult::Ok;
}

// The table file's bytes, also written into dir (empty when that fails).
std::vector<std::uint8_t> WriteTableFile(const std::filesystem::path& dir)
{
    const std::vector<std::uint8_t> bytes = SerializeTableFile(BuildTableSet(LargestRegion()));
    std::ofstream out(dir / TableFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? bytes : std::vector<std::uint8_t>{};
}

// Runs this program with one mode word; the wall time of the whole process.
// posix_spawn starts it without copying this process's pages first.
double ProcessTime(const char* mode, const std::filesystem::path& dir)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dirText = dir.string();
    char* const arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(mode),
                               const_cast<char*>(dirText.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double time = Milliseconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? time : -1;
}

} // namespace

int main(int argc, char** argv)
{
    ReturnLargeBlocksToSystem();
    if (argc == 3) {
        // One run of a whole process: --write DIR puts the table file there,
        // --load DIR loads it with every check, --read DIR reads it plainly.
        const std::filesystem::path dir = argv[2];
        SetDataDir(dir);
        if (std::strcmp(argv[1], "--write") == 0)
            return WriteTableFile(dir).empty() ? 1 : 0;
        const bool ok = std::strcmp(argv[1], "--load") == 0 ? CheckedLoad() : PlainRead(dir / TableFileName);
        return ok ? 0 : 1;
    }

    const auto dir = std::filesystem::temp_directory_path() / "armtour-table-bench";
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> bytes = WriteTableFile(dir);
    SetDataDir(dir);

    // In this process, taking turns so that a drift of the machine's speed
    // falls on both alike.
    bool ok = true;
    std::vector<char> kept(bytes.size());
    std::vector<double> plain, keptRead, trusting, checked;
    for (int round = 0; round < Rounds; ++round) {
        auto start = Clock::now();
        ok = PlainRead(dir / TableFileName) && ok;
        plain.push_back(Milliseconds(start));

        start = Clock::now();
        std::FILE* file = std::fopen((dir / TableFileName).c_str(), "rb");
        ok = file && std::fread(kept.data(), 1, kept.size(), file) == kept.size() && ok;
        if (file)
            std::fclose(file);
        keptRead.push_back(Milliseconds(start));

        start = Clock::now();
        ok = LoadTableFile(TableOrders::Trust) == TableLoadResult::Ok && ok;
        trusting.push_back(Milliseconds(start));

        start = Clock::now();
        ok = CheckedLoad() && ok;
        checked.push_back(Milliseconds(start));
    }
    FreeTables();

    std::vector<double> loadProcess, readProcess, processRatios;
    for (int round = 0; round < ProcessRounds && ok; ++round) {
        loadProcess.push_back(ProcessTime("--load", dir));
        readProcess.push_back(ProcessTime("--read", dir));
        ok = loadProcess.back() > 0 && readProcess.back() > 0;
        processRatios.push_back(loadProcess.back() / readProcess.back());
    }
    std::filesystem::remove_all(dir);
    if (!ok || bytes.empty()) {
        std::fprintf(stderr, "the table file was not written or did not load\n");
        return 1;
    }
    const double ratio = Median(checked) / Median(plain);
    const bool met = ratio <= TargetRatio;
    std::printf("table file of %zu bytes (%d views, %d places, map %d x %d), load average %s\n", bytes.size(), Places,
                Places, MapSize, MapSize, LoadAverage().c_str());
    std::printf("in this process, medians of %d rounds:\n", Rounds);
    std::printf("  plain read (open, allocate a huge-page block, read): %.3f ms\n", Median(plain));
    std::printf("  plain read into a buffer kept from round to round: %.3f ms\n", Median(keptRead));
    std::printf("  load trusting the orders and lookups: %.3f ms\n", Median(trusting));
    std::printf("  load with every check: %.3f ms\n", Median(checked));
    std::printf("  ratio to the load trusting the orders: %.3f\n", Median(checked) / Median(trusting));
    std::printf("as whole processes (this program with --load or --read), medians of %d pairs:\n", ProcessRounds);
    std::printf("  plain read: %.3f ms\n", Median(readProcess));
    std::printf("  load with every check: %.3f ms\n", Median(loadProcess));
    std::printf("figure: load / plain read in this process %.3f (whole processes %.3f), target at most %.1f: %s\n",
                ratio, Median(processRatios), TargetRatio, met ? "met" : "not met");
    return met ? 0 : 2;
}
