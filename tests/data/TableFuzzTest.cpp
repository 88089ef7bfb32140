// Damaged and random table files, loaded under the address and undefined
// behaviour sanitizers: a file is either refused or safe to query.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "platform/DataFiles.h"
#include "platform/ErrorReport.h"
#include "support/TestRegion.h"

#include <random>

namespace {

void ExerciseEveryQuery()
{
    std::vector<std::string> names;
    FillPlaceNames(names);
    for (const auto& name : names)
        FindPlaceByName(name);
    for (const char* typed : {"a", "Pl", "zz", "P", "Place1"})
        FindPlaceByName(typed);
    for (int v = 0; v < Tables.ViewCount; ++v) {
        ViewPicturePath(v);
        ViewHeaderText(v);
        ViewCaption(v);
        ViewTitle(v);
    }
    std::string t1 = "a", t2 = "e", t3 = "", t4 = "Place";
    FindText(t1, t2, t3, t4, false, false, false);
    FindText(t1, t2, t3, t4, true, false, true);
    ApplyCoastOrder();
    for (int within = 0; within < 2; ++within) {
        ExploreWithinSet = within == 1;
        for (int p = 0; p < Tables.PlaceCount; ++p) {
            PlaceName(p);
            for (auto step : {StepNorth, StepSouth, StepEast, StepWest, StepClockwise, StepAnticlockwise})
                step(p);
        }
    }
    ExploreWithinSet = false;
    FindYears(-32768, 32767);
    FindCategories(0xFFFFFFFF, 0xFFFFFFFF);
    for (int kind = -1; kind <= 4; ++kind) {
        ShowKind = kind;
        for (int p = 0; p < Tables.PlaceCount; ++p)
            for (int v = NextViewOfPlace(p, -1), guard = 0; v != -1 && guard < 200; v = NextViewOfPlace(p, v), ++guard) {
            }
        BuildShowSequence(kind);
        ShowStartPlace = 0;
        for (int i = 0, p = 0; i < 60; ++i)
            p = TakeNextShowPlace(p < 0 ? 0 : p);
    }
    for (int y = -100; y < Tables.MapHeight + 100; y += 97)
        for (int x = -100; x < Tables.MapWidth + 100; x += 211)
            NearestPlace(x, y, (x + y) % 3 == 0 ? -1 : 300);
    NearestFoundPlace(-40000, 40000, -1);
}

class TableFuzz : public TableTest {
protected:
    void SetUp() override { SetErrorReporter([](const std::string&) {}); }
    void TearDown() override { SetErrorReporter({}); }
};

TEST_F(TableFuzz, DamagedFilesAreRefusedOrSafe)
{
    const std::vector<std::uint8_t> good = SerializeTableFile(BuildTableSet(PointRegion(StaggeredPoints(24))));
    std::mt19937 rng(20261212);
    auto below = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int accepted = 0;
    for (int round = 0; round < 2500; ++round) {
        std::vector<std::uint8_t> bytes = good;
        switch (round % 5) {
        case 0:
            bytes.resize(below(bytes.size()));
            break;
        case 1:
            for (size_t n = 1 + below(8); n > 0; --n)
                bytes[below(bytes.size())] = static_cast<std::uint8_t>(below(256));
            break;
        case 2: {
            // A 16-bit field set to a hostile value (in scrambled form where needed).
            const std::int16_t values[] = {-1, -2, 0, 1, 19, 23, 24, 49, 50, 110, 219, 220, 255, 1999, 2000, 32767, -32768};
            const std::int16_t value = values[below(std::size(values))];
            const size_t at = below(bytes.size() - 1);
            const std::uint8_t key = below(2) ? TableSectionKey : 0;
            bytes[at] = static_cast<std::uint8_t>(value & 0xFF) ^ key;
            bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF) ^ key;
            break;
        }
        case 3:
            for (size_t n = below(5000); n > 0; --n)
                bytes.push_back(static_cast<std::uint8_t>(below(256)));
            break;
        default:
            bytes.resize(below(20000));
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(below(256));
            break;
        }
        const TableLoadResult result = LoadBytes(bytes);
        ASSERT_TRUE(result == TableLoadResult::Ok || result == TableLoadResult::NotUnderstood);
        if (result == TableLoadResult::Ok) {
            ++accepted;
            ExerciseEveryQuery();
        }
    }
    // Some damage (in texts, say) leaves a usable file.
    EXPECT_GT(accepted, 0);
}

} // namespace
