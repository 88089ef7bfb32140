// Builds regions from a folder of tagged photographs with mkregion --photos
// and reads them back as the program does.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "data/TourTopics.h"
#include "pictures/JpegEncode.h"
#include "platform/DataFiles.h"
#include "support/JpegFiles.h"
#include "support/PhotoFixture.h"
#include "support/TaggedPhotos.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ExitCodeOf(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// What the fixture (support/PhotoFixture.h) makes, worked by hand:
// - a1 and a2, 50 m apart, are one place, "Friar's Crag" after their XMP
//   location (their folder "Lakeside" would name it only without one);
// - c1 alone in "2023-07-14 Derwent Isle" is "Derwent Isle" after its folder;
// - b1 (stored upright) and r1 (stored on its side, EXIF orientation 6), 60 m
//   apart, are "Portinscale" after their IPTC and XMP city;
// - e1 and e2, 20 m apart, are "Keswick" after their city;
// - d1 and d2 share "Walks", which is two places: d1 is named after the
//   nearest named place, Friar's Crag (625 m), d2 after Derwent Isle (2 km);
// - n1 has no GPS position, z1 the position 0, 0, bad.jpg is cut short and
//   notes.txt is no photograph: all four are reported.
// Six places of photographs; 18 spare places make the format's 24, with
// 41 spare views for its 50.
class PhotoRegionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        photos = new TempDir;
        built = new TempDir;
        WritePhotoFixture(photos->Path());
        out = built->Path() / "region";
        status = ExitCodeOf(std::string(MKREGION_PATH) + " --photos " + Quote(photos->Path()) + " --out " +
                            Quote(out) + " --title 'Derwentwater 2023' > " + Quote(built->Path() / "stdout.txt") +
                            " 2> " + Quote(built->Path() / "stderr.txt"));
    }

    static void TearDownTestSuite()
    {
        delete photos;
        delete built;
    }

    void SetUp() override
    {
        ASSERT_EQ(status, 0) << ReadText(built->Path() / "stderr.txt");
        SetDataDir(out);
        ASSERT_EQ(LoadTableFile(), TableLoadResult::Ok);
        ExploreWithinSet = false;
        for (int p = 0; p < Tables.PlaceCount; ++p)
            place[std::string(PlaceName(p))] = p;
    }
    void TearDown() override { FreeTables(); }

    std::vector<std::string> TitlesOf(const std::string& name)
    {
        std::vector<std::string> titles;
        const int p = place.at(name);
        for (int v = PlaceAt(p).FirstView; v < EndOfPlaceViews(p); ++v)
            titles.emplace_back(ViewTitle(v));
        return titles;
    }

    std::set<std::string> PlacesWithTopic(int topic)
    {
        FindCategories(TourTopics[topic].maskA, TourTopics[topic].maskB);
        std::set<std::string> names;
        for (int p = 0; p < Tables.PlaceCount; ++p)
            if (IsInFoundSet(p))
                names.emplace(PlaceName(p));
        return names;
    }

    static TempDir* photos;
    static TempDir* built;
    static fs::path out;
    static int status;
    std::map<std::string, int> place;
};

TempDir* PhotoRegionTest::photos = nullptr;
TempDir* PhotoRegionTest::built = nullptr;
fs::path PhotoRegionTest::out;
int PhotoRegionTest::status = -1;

TEST_F(PhotoRegionTest, TheDataSetChecksOut)
{
    EXPECT_EQ(ExitCodeOf(std::string(ATTABLES_PATH) + " " + Quote(out) + " check > /dev/null"), 0);
    for (const auto& entry : fs::directory_iterator(out.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
}

TEST_F(PhotoRegionTest, PlacesAreNamedAsTheFixtureImplies)
{
    EXPECT_EQ(Tables.PlaceCount, 24);
    EXPECT_EQ(Tables.ViewCount, 50);
    std::set<std::string> expected = {"Friar's Crag",   "Derwent Isle", "Portinscale", "Keswick",
                                      "Friar's Crag-2", "Derwent Isle-2"};
    for (int s = 1; s <= 18; ++s)
        expected.insert("Spare-" + std::to_string(s));
    std::set<std::string> names;
    for (const auto& [name, p] : place)
        names.insert(name);
    EXPECT_EQ(names, expected);
    // Each photograph place holds its photographs, in the order taken.
    EXPECT_EQ(TitlesOf("Friar's Crag"), (std::vector<std::string>{"Boat landing", "a2"}));
    EXPECT_EQ(TitlesOf("Derwent Isle"), std::vector<std::string>{"c1"});
    EXPECT_EQ(TitlesOf("Friar's Crag-2"), std::vector<std::string>{"d1"});
    EXPECT_EQ(TitlesOf("Derwent Isle-2"), std::vector<std::string>{"d2"});
    EXPECT_EQ(TitlesOf("Portinscale"), (std::vector<std::string>{"b1", "r1"}));
    // e1's title has no character of the code page: the file's name stands in.
    EXPECT_EQ(TitlesOf("Keswick"), (std::vector<std::string>{"e1", "e2"}));
    // 41 spare views over 18 spare places: the first five take three.
    EXPECT_EQ(TitlesOf("Spare-1"), std::vector<std::string>(3, "Overview map"));
    EXPECT_EQ(TitlesOf("Spare-6"), std::vector<std::string>(2, "Overview map"));
    EXPECT_TRUE(PlaceAt(place.at("Spare-6")).NeighbourFlags & NoMapDot);
}

// Scale: the photographs span 3520 m east-west (b1 to e2) and 3000 m
// north-south (e1 to d2), so the 2944 map pixels across the map's middle
// take 3520 m: 1.19565 m a pixel, the middle (260 m east, 500 m north of
// a1) at (1536, 2432). Friar's Crag, the mean of a1 and a2 (0 m east,
// 25 m north), is at 1536 - 260 / 1.19565 = 1318.5 and
// 2432 + 475 / 1.19565 = 2829.3; Keswick (2010 m east, 1000 m south) at
// 1536 + 1750 / 1.19565 = 2999.6 and 2432 + 1500 / 1.19565 = 3686.5.
TEST_F(PhotoRegionTest, PlacesLieWhereTheirPhotographsWereTaken)
{
    EXPECT_EQ(Tables.MapWidth, 3072);
    EXPECT_EQ(Tables.MapHeight, 4864);
    const PlaceRecord& crag = PlaceAt(place.at("Friar's Crag"));
    EXPECT_NEAR(crag.X, 1318, 1);
    EXPECT_NEAR(crag.Y, 2829, 1);
    const PlaceRecord& keswick = PlaceAt(place.at("Keswick"));
    EXPECT_NEAR(keswick.X, 2999, 1);
    EXPECT_NEAR(keswick.Y, 3686, 1);
    // The map key's scale bar takes the map's own scale.
    EXPECT_NEAR(Tables.MetresPerMapPixel, 1.19565, 0.0005);
    // North to south: Derwent Isle-2, Portinscale, Friar's Crag, Derwent
    // Isle, Friar's Crag-2, Keswick, then the spares on the map's last row.
    EXPECT_EQ(PlaceName(0), "Derwent Isle-2");
    EXPECT_EQ(PlaceName(2), "Friar's Crag");
    EXPECT_EQ(PlaceName(5), "Keswick");
    EXPECT_EQ(PlaceAt(6).Y, 4863);
    // From Friar's Crag, Friar's Crag-2 (600 m south) is the step south.
    EXPECT_EQ(StepSouth(place.at("Friar's Crag")), place.at("Friar's Crag-2"));
}

TEST_F(PhotoRegionTest, ViewsCarryTheirTextsShapesAndYears)
{
    const int crag = PlaceAt(place.at("Friar's Crag")).FirstView;
    EXPECT_EQ(ViewCaption(crag), "Rowing boats at the landing");
    EXPECT_EQ(ViewCaption(crag + 1), "a2.jpg, 14 July 2023, 09:10");
    EXPECT_EQ(ViewHeaderText(crag), "Friar's Crag, Boat landing");
    const int keswick = PlaceAt(place.at("Keswick")).FirstView;
    EXPECT_EQ(ViewCaption(keswick), "Derwentwater \x96 view to Catbells");
    // The long caption is cut at a word, within the view's 220 bytes.
    const std::string_view cut = ViewCaption(keswick + 1);
    EXPECT_TRUE(cut.ends_with("Longwords\x85")) << cut;
    EXPECT_LE(ViewAt(keswick + 1).CaptionOffset + cut.size() + 1, 220u);
    EXPECT_GT(cut.size(), 190u);
    const int town = PlaceAt(place.at("Portinscale")).FirstView;
    EXPECT_TRUE(ViewIsUpright(town));
    EXPECT_TRUE(ViewIsUpright(town + 1));
    EXPECT_FALSE(ViewIsUpright(crag));
    // The timeline ends at 2001: photographs of 2023 belong to its last step.
    EXPECT_EQ(FindYears(2000, 2001), 6);
}

TEST_F(PhotoRegionTest, AnUprightPhotographStoredOnItsSideIsTurned)
{
    // r1 is stored 40 x 30, red left, blue right; turned a quarter
    // clockwise it stands 30 x 40 in the middle of the 400 x 600 picture,
    // red above (rows 280 to 299), blue below (300 to 319).
    const int r1 = PlaceAt(place.at("Portinscale")).FirstView + 1;
    const std::string path = ViewPicturePath(r1);
    const DecodedJpeg picture = DecodeScrambledJpegFile(DataFilePath(path), std::string(path.substr(path.rfind('\\') + 1, 4)));
    ASSERT_TRUE(picture.ok);
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 600);
    auto pixel = [&](int x, int y) { return &picture.rgb[(static_cast<size_t>(y) * 400 + x) * 3]; };
    EXPECT_GT(pixel(200, 285)[0], 150);
    EXPECT_LT(pixel(200, 285)[2], 100);
    EXPECT_GT(pixel(200, 314)[2], 150);
    EXPECT_LT(pixel(200, 314)[0], 100);
    // Around the photograph, the program's dark blue.
    EXPECT_NEAR(pixel(20, 20)[2], 64, 6);
}

TEST_F(PhotoRegionTest, KeywordsBecomeToursMostFrequentFirst)
{
    // Boats (a1, e1, e2) and Lake (a1, a2, c1) have three photographs each,
    // first met on the same photograph; Islands and Village one each.
    std::vector<std::string> expected(TourTopicCount);
    expected[0] = "Boats";
    expected[1] = "Divezaviv Izazoda";
    expected[2] = "Lake";
    expected[3] = "Islands";
    expected[4] = "Village";
    expected[CoastTopic] = "Round trip";
    EXPECT_EQ(Tables.TourTitles, expected);
    EXPECT_EQ(PlacesWithTopic(0), (std::set<std::string>{"Friar's Crag", "Keswick"}));
    EXPECT_EQ(PlacesWithTopic(2), (std::set<std::string>{"Friar's Crag", "Derwent Isle"}));
    EXPECT_EQ(PlacesWithTopic(3), std::set<std::string>{"Derwent Isle"});
    EXPECT_EQ(PlacesWithTopic(4), std::set<std::string>{"Portinscale"});
    // e2 has five stars: the featured show is it alone.
    EXPECT_EQ(PlacesWithTopic(1), std::set<std::string>{"Keswick"});
    EXPECT_TRUE(PlaceAt(place.at("Keswick")).ShowFlags & ShowPlaceBit);
    EXPECT_FALSE(PlaceAt(place.at("Friar's Crag")).ShowFlags & ShowPlaceBit);
    // The round trip's places (the format's coast places 23, 17, 11, 2, 0)
    // each have a view in it.
    EXPECT_EQ(PlacesWithTopic(CoastTopic),
              (std::set<std::string>{"Derwent Isle-2", "Friar's Crag", "Spare-13", "Spare-7", "Spare-1"}));
}

TEST_F(PhotoRegionTest, TheFirstPhotographsPlaceOpensAndTheTitleShows)
{
    // Numbered after a hyphen, "Friar's Crag-2" sorts after "Friar's
    // Crag": the Go To box finds both by their names.
    EXPECT_EQ(Tables.PendingStartPlace, "Friar's Crag\n");
    EXPECT_EQ(FindPlaceByName("Friar's Crag"), place.at("Friar's Crag"));
    EXPECT_EQ(FindPlaceByName("Friar's Crag-2"), place.at("Friar's Crag-2"));
    EXPECT_EQ(Tables.ExtraText, "Derwentwater 2023\n");
    EXPECT_EQ(Tables.HeaderText, "Photographs: Derwentwater 2023");
}

TEST_F(PhotoRegionTest, WhatCannotBeUsedIsReported)
{
    const std::string report = ReadText(out / "skipped.txt");
    EXPECT_NE(report.find("notes.txt: not a JPEG photograph\n"), std::string::npos) << report;
    EXPECT_NE(report.find("n1.jpg: no GPS position\n"), std::string::npos) << report;
    EXPECT_NE(report.find("z1.jpg: GPS position 0, 0"), std::string::npos) << report;
    EXPECT_NE(report.find("bad.jpg: damaged JPEG"), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4) << report;
    const std::string errors = ReadText(built->Path() / "stderr.txt");
    EXPECT_NE(errors.find("skipped bad.jpg: damaged JPEG"), std::string::npos) << errors;
}

// A folder with no usable photograph builds nothing and says so; an
// existing folder that is no data set is never replaced.
TEST(PhotoRegionFailures, NothingUsableAndForeignFoldersLeaveTheOutputAlone)
{
    TempDir photos, place;
    WriteTaggedPhoto(photos.Path() / "n1.jpg", TwoColourJpeg(40, 30), PhotoTags{});
    const fs::path out = place.Path() / "region";
    EXPECT_EQ(ExitCodeOf(std::string(MKREGION_PATH) + " --photos " + Quote(photos.Path()) + " --out " + Quote(out) +
                  " > /dev/null 2>&1"),
              1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(fs::is_empty(place.Path()));

    double latitude = 54.6, longitude = -3.14;
    PhotoTags tags;
    tags.latitude = latitude;
    tags.longitude = longitude;
    WriteTaggedPhoto(photos.Path() / "p1.jpg", TwoColourJpeg(40, 30), tags);
    place.Write("region/letter.txt", std::string("keep me"));
    EXPECT_EQ(ExitCodeOf(std::string(MKREGION_PATH) + " --photos " + Quote(photos.Path()) + " --out " + Quote(out) +
                  " > /dev/null 2>&1"),
              1);
    EXPECT_EQ(ReadText(out / "letter.txt"), "keep me");
    // The photographs' own folder is never the output's.
    EXPECT_EQ(ExitCodeOf(std::string(MKREGION_PATH) + " --photos " + Quote(photos.Path()) + " --out " +
                  Quote(photos.Path().parent_path()) + " > /dev/null 2>&1"),
              1);
    EXPECT_EQ(std::count_if(fs::directory_iterator(place.Path()), fs::directory_iterator(), [](const auto&) { return true; }),
              1);
}

// A map picture of 1000 x 800 pixels whose world file puts the centre of
// its top-left pixel at 3.2495 W, 54.6995 N, a thousandth of a degree a
// pixel. A photograph at 2.9995 W, 54.5995 N lies 250 pixels east and 100
// south of it: at map pixel (250, 100). One at 3.5 W lies west of the map.
TEST(PhotoRegionWorldFileMap, APhotographLandsOnThePixelItsPositionNames)
{
    TempDir photos, built;
    std::vector<std::uint8_t> rgb(1000 * 800 * 3, 180);
    photos.Write("maps/lakes.jpg", EncodeRgbJpeg(rgb.data(), 1000, 800, 3000, 80));
    photos.Write("maps/lakes.jgw", std::string("0.001\n0\n0\n-0.001\n-3.2495\n54.6995\n"));
    PhotoTags on, off;
    on.latitude = 54.5995;
    on.longitude = -2.9995;
    off.latitude = 54.5995;
    off.longitude = -3.5;
    WriteTaggedPhoto(photos.Path() / "holiday/on.jpg", TwoColourJpeg(40, 30), on);
    WriteTaggedPhoto(photos.Path() / "holiday/off.jpg", TwoColourJpeg(40, 30), off);
    const fs::path out = built.Path() / "region";
    ASSERT_EQ(ExitCodeOf(std::string(MKREGION_PATH) + " --photos " + Quote(photos.Path() / "holiday") + " --out " + Quote(out) +
                  " --map " + Quote(photos.Path() / "maps/lakes.jpg") + " > /dev/null 2>&1"),
              0);
    EXPECT_EQ(ExitCodeOf(std::string(ATTABLES_PATH) + " " + Quote(out) + " check > /dev/null"), 0);
    SetDataDir(out);
    ASSERT_EQ(LoadTableFile(), TableLoadResult::Ok);
    EXPECT_EQ(Tables.MapWidth, 1000);
    EXPECT_EQ(Tables.MapHeight, 1000);
    const int p = FindPlaceByName("holiday");
    ASSERT_GE(p, 0);
    EXPECT_EQ(PlaceName(p), "holiday");
    EXPECT_EQ(PlaceAt(p).X, 250);
    EXPECT_EQ(PlaceAt(p).Y, 100);
    // A thousandth of a degree at the picture's middle (54.2995 N):
    // sqrt(0.001 x 0.001 x cos 54.2995) x 111195 m = 84.94 m a map pixel.
    EXPECT_NEAR(Tables.MetresPerMapPixel, 84.94, 0.01);
    FreeTables();
    EXPECT_NE(ReadText(out / "skipped.txt").find("off.jpg: outside the map"), std::string::npos);
}

} // namespace
