// Runs the attables tool on a small data set and reads its answers.
#include "data/TableFileWriter.h"
#include "data/TableFile.h"
#include "pictures/BmpFile.h"
#include "support/JpegFiles.h"
#include "support/TestRegion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

using nlohmann::json;

namespace {

// The tool's exit code is -1 when the process did not exit normally. answers holds one parsed JSON
// value per output line.
struct ToolRun {
    int exitCode;
    std::vector<json> answers;
};

// Each word is wrapped in single quotes for the shell, and any inner quote becomes '\''. For
// example, it's becomes 'it'\''s'.
std::string Quote(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class AttablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The region has 24 staggered places and 50 views. Place 3's first view gets a searchable
        // title, and five places get category bit 0x40 for the selection tests.
        RegionDescription region = PointRegion(StaggeredPoints(24));
        region.headerText = "Test region";
        region.places[3].views[0].title = "Lake shore";
        for (int p : {23, 17, 11, 2, 0})
            region.places[p].views[0].maskA = 0x40;
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(region)));
        data.Write("ExtraText.txt", std::string("Extra line\n"));
    }

    ToolRun Attables(const std::vector<std::string>& args, const std::string& dir = "")
    {
        // The data directory is always the first argument. An explicit dir lets a test point the
        // tool at some other directory.
        std::string command = Quote(ATTABLES_PATH) + " " + Quote(dir.empty() ? data.Path().string() : dir);
        for (const auto& a : args)
            command += " " + Quote(a);
        // Stderr is discarded so that only the JSON answers on stdout are parsed.
        command += " 2>/dev/null";
        ToolRun run{};
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer;
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            output.append(buffer.data(), n);
        const int status = pclose(pipe);
        // WEXITSTATUS is read only after a normal exit; a run ended by a signal gives -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(output);
        // Every output line must be one complete JSON document, since json::parse is called on
        // each line.
        for (std::string line; std::getline(lines, line);)
            run.answers.push_back(json::parse(line));
        return run;
    }

    // One expects a successful run with exactly one answer. When there is none it returns null
    // JSON, so the test's own comparisons still run.
    json One(const std::vector<std::string>& args)
    {
        ToolRun run = Attables(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.answers.size(), 1u);
        return run.answers.empty() ? json() : run.answers[0];
    }

    TempDir data;
};

TEST_F(AttablesTest, AnswersTheTableQueries)
{
    EXPECT_EQ(One({"info"}), (json{{"views", 50}, {"places", 24}, {"mapWidth", 2000}, {"mapHeight", 2000},
                                   {"header", "Test region"}, {"extraText", "Extra line\n"}, {"startHere", ""}}));
    EXPECT_EQ(One({"names"})["names"].size(), 24u);
    // The lowercase "place07" is expected to find Place07.
    EXPECT_EQ(One({"find", "place07"}), (json{{"place", 7}}));
    // Place 5 lies at (107, 400).
    EXPECT_EQ(One({"nearest", "110", "405", "-1"}), (json{{"place", 5}}));
    // Place 5 at (107, 400) is √(3² + 5²) ≈ 5.8 from the point, which is beyond a radius of 2, so
    // no place is found.
    EXPECT_EQ(One({"nearest", "110", "405", "2"}), (json{{"place", -1}}));
    EXPECT_EQ(One({"path", "0"}), (json{{"path", "0\\00\\P000.JPG"}}));
    // Place 0 has views 0 and 1 (50 views over 24 places: the first two get three).
    EXPECT_EQ(One({"views", "0", "2"}), (json{{"views", {0}}}));
    EXPECT_EQ(One({"keystream", "Tolu", "3"}), (json{{"bytes", {7, 113, -110}}}));
}

TEST_F(AttablesTest, CommandsShareOneSelection)
{
    // Commands separated by ";" run in a single tool process. Each one works on the selection the
    // one before it left, and each gives one answer line.
    ToolRun run = Attables({"findtext", "lake", "", "", "", "0", "0", "0", ";", "categories", "0x40", "0", ";", "coast", ";",
                        "step", "cw", "0", ";", "within", "on", ";", "step", "north", "17", ";", "sequence", "1",
                        "17", "6"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 7u);
    // Place 3 matches "lake" through its view title "Lake shore".
    EXPECT_EQ(run.answers[0], (json{{"result", 1}, {"places", {3}}}));
    // Category bit 0x40 picks out the five places marked in SetUp, listed in ascending order.
    EXPECT_EQ(run.answers[1], (json{{"result", 5}, {"places", {0, 2, 11, 17, 23}}}));
    EXPECT_EQ(run.answers[2], (json{{"tourOrder", true}}));
    EXPECT_EQ(run.answers[3], (json{{"place", 23}}));
    EXPECT_EQ(run.answers[4], (json{{"within", true}}));
    // Within the coast set, north of 17 (321,1120) is 11 (214,760).
    EXPECT_EQ(run.answers[5], (json{{"place", 11}}));
    EXPECT_EQ(run.answers[6], (json{{"places", {17, 11, 2, 0, 23, 17}}}));
}

TEST_F(AttablesTest, DescramblesPictures)
{
    const auto plain = EncodeTestJpeg(32, 16);
    // The scrambled copy is written under the name the tool is given, and descrambling it must
    // give back the plain encoding byte for byte.
    data.Write("P012.JPG", ScrambleJpeg(plain, "P012"));
    const auto out = (data.Path() / "plain.jpg").string();
    EXPECT_EQ(One({"descramble-jpeg", (data.Path() / "P012.JPG").string(), "P012", out}), (json{{"written", out}}));
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), plain);

    BmpImage tile;
    tile.width = 16;
    tile.height = 4;
    tile.bitsPerPixel = 8;
    tile.palette.assign(256 * 4, 0);
    // An all-zero 16 × 4 8-bit tile, so every non-zero byte in the output comes from the key.
    tile.pixels.assign(tile.Stride() * 4, 0);
    data.Write("307.bmp", SerializeBmp(tile));
    const auto bmpOut = (data.Path() / "out.bmp").string();
    EXPECT_EQ(One({"descramble-bmp", (data.Path() / "307.bmp").string(), "422.", bmpOut}), (json{{"written", bmpOut}}));
    std::ifstream bmpIn(bmpOut, std::ios::binary);
    auto image = ParseBmp(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(bmpIn), {}));
    ASSERT_TRUE(image);
    // The top row is the last stored; "422." keys its first 62 bytes with 0xB4.
    EXPECT_EQ(image->pixels[3 * 16], 0xB4);
    EXPECT_EQ(image->pixels[0], 0xB4);
    EXPECT_EQ(image->pixels[15], 0x3E);
}

TEST_F(AttablesTest, RefusesBadCommandsAndDataWithoutCrashing)
{
    TempDir empty;
    // A directory with no table file makes even a simple query fail with exit code 1.
    EXPECT_EQ(Attables({"info"}, empty.Path().string()).exitCode, 1);
    // Each entry is missing arguments, has an out-of-range number or word, or names a missing
    // file. Every one must fail cleanly with no partial answer.
    const std::vector<std::vector<std::string>> bad = {
        {"frobnicate"},          {"find"},        {"step", "up", "1"},     {"step", "north", "24"},
        {"step", "north", "-1"}, {"path", "50"},  {"nearest", "1", "2"},   {"nearest", "99999999999", "0", "-1"},
        {"views", "x", "1"},     {"within", "maybe"}, {"sequence", "2", "0", "-5"}, {"findtext", "a"},
        {"descramble-jpeg", "/nonexistent", "P012", "/tmp/x"}, {"categories", "0x100000000", "0"}};
    for (const auto& args : bad) {
        ToolRun run = Attables(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_TRUE(run.answers.empty()) << args[0];
    }
    // Answers before a bad command are still given.
    ToolRun run = Attables({"find", "Place01", ";", "bogus"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.answers.size(), 1u);
}

// Tables the program refuses for a lookup that disagrees with the places
// are still read by the check, which says what disagrees; a place east of
// the map's tiles is named, not looked up past the end of them.
TEST_F(AttablesTest, CheckSaysWhatTheProgramRefusesAndWhereTilesEnd)
{
    // A map 32000 pixels wide, with place 20 moved far east to x = 31000.
    RegionDescription region = PointRegion(StaggeredPoints(24), 32000, 2000);
    region.places[20].x = 31000;
    TableSet t = BuildTableSet(region);
    const int row = t.Places[0].Y;
    // Place 0's Y lookup entry is pointed at the last place, so the lookup no longer agrees with
    // the place positions.
    t.YLookup[static_cast<size_t>(row)] = static_cast<std::int16_t>(t.PlaceCount - 1);
    data.Write(TableFileName, SerializeTableFile(t));

    ToolRun run = Attables({"check"});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.answers.size(), 1u);
    const auto problems = run.answers[0]["problems"].get<std::vector<std::string>>();
    auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    // The check reports the same refusal text the program gives, so the message is matched here as
    // it stands.
    EXPECT_TRUE(has("BTab.dat: Data file not understood - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed?"));
    EXPECT_FALSE(has("APPNAME"));
    EXPECT_TRUE(has("Y lookup entry " + std::to_string(row) + ": not a place nearest in Y"));
    EXPECT_TRUE(has("(Place20): outside the map's tiles"));
    EXPECT_TRUE(has("the map is larger than its 6 x 19 tiles of 512 x 256"));
    // Other commands refuse such tables as the program does.
    EXPECT_EQ(Attables({"info"}).exitCode, 1);
}

} // namespace
