// Damaged and random table files, loaded under the address and undefined
// behaviour sanitizers: a file is either refused or safe to query.
#include "data/TableFile.h"
#include "platform/ErrorReport.h"
#include "support/EveryQuery.h"
#include "support/TestRegion.h"

#include <random>

namespace {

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
