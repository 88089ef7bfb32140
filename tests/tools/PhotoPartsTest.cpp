// The parts of the region builder that make photographs into a region:
// texts, shrinking and turning, places and names, metadata, map frames and
// the output folder.
#include "AreaScaler.h"
#include "OutputFolder.h"
#include "PhotoMapPainter.h"
#include "PhotoMetadata.h"
#include "PlaceGroups.h"
#include "PlaceNames.h"
#include "PlainMapFrame.h"
#include "RegionText.h"
#include "ViewPicture.h"
#include "WorldFileMap.h"

#include "data/TableFileWriter.h"
#include "support/TaggedPhotos.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// ToRegionText turns metadata into single-byte code page text of at most `most` bytes. Lossless is
// false only when a character had to be dropped.
TEST(RegionText, MetadataBecomesOneLineOfTheCodePage)
{
    struct Case {
        std::string utf8;
        std::size_t most;
        std::string text;
        bool lossless;
    };
    // Each case gives the input, the byte limit, the expected text and whether it is lossless.
    // Whitespace runs, tabs and CR LF collapse to single spaces with the ends trimmed. The NUL
    // case is built with an explicit length 10 so the NUL stays in the string. Bytes that aren't
    // UTF-8 are kept as they are. Overlong text gets a trailing 0x85 byte within the limit: "one
    // two" plus that byte is 8 bytes, since "one two three" would need 14. A single word with no
    // space is cut mid-word to 9 letters plus the byte, giving 10.
    const Case cases[] = {
        {"Caf\xc3\xa9 \xe2\x82\xac", 40, "Caf\xe9 \x80", true},
        {"  line\tone\r\n\nline two  ", 40, "line one line two", true},
        {std::string("nul\0inside", 10), 40, "nul inside", true},
        {"\xe6\x9d\xb1\xe4\xba\xac Tower", 40, "Tower", false},
        // Not UTF-8: an older IPTC field in the code page itself.
        {"\xe9t\xe9", 40, "\xe9t\xe9", true},
        {"one two three four five six", 12, "one two\x85", true},
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghi\x85", true},
    };
    for (const auto& c : cases) {
        const RegionText text = ToRegionText(c.utf8, c.most);
        EXPECT_EQ(text.text, c.text) << c.utf8;
        EXPECT_EQ(text.lossless, c.lossless) << c.utf8;
        EXPECT_LE(text.text.size(), c.most);
    }
}

// A leading date and space, or a leading underscore, are stripped, and the rest is converted to
// the code page. Camera folder names, a bare year and a name with no code page character all yield
// "".
TEST(PlaceNames, FolderNamesLoseDatesAndCameraFoldersNameNothing)
{
    EXPECT_EQ(FolderPlaceName("2023-07-14 Derwent Isle"), "Derwent Isle");
    EXPECT_EQ(FolderPlaceName("Rome"), "Rome");
    EXPECT_EQ(FolderPlaceName("_\xc3\x96lberg"), "\xd6lberg");
    for (const char* camera : {"DCIM", "100APPLE", "101_PANA", "Camera", "2019", "\xe6\x9d\xb1\xe4\xba\xac"})
        EXPECT_EQ(FolderPlaceName(camera), "") << camera;
}

// Names compare without regard to case, so PARIS repeats Paris. The first unnumbered group keeps
// its name, and later ones take the next free number: PARIS-2, then Paris-3. A numbered group
// always gets a number, even the first, so the two Holiday groups become Holiday-1 and Holiday-2.
TEST(PlaceNames, RepeatedNamesAndNumberedBasesTakeTheNextFreeNumber)
{
    std::vector<PlaceGroup> groups(5);
    groups[0].name = "Paris";
    groups[1].name = "PARIS";
    groups[2].name = "Paris";
    groups[2].numbered = true;
    groups[3].name = "Holiday";
    groups[3].numbered = true;
    groups[4].name = "Holiday";
    groups[4].numbered = true;
    MakeNamesUnique(groups);
    const char* expected[] = {"Paris", "PARIS-2", "Paris-3", "Holiday-1", "Holiday-2"};
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].name, expected[i]);
}

// Each photograph stands the given metres east of the ground origin, on the same line.
std::vector<Photograph> PhotographsEast(const std::vector<double>& metres)
{
    std::vector<Photograph> photographs(metres.size());
    for (std::size_t i = 0; i < metres.size(); ++i)
        photographs[i].ground = {metres[i], 0};
    return photographs;
}

TEST(PlaceGroups, APhotographJoinsTheNearestCentreWithinTheRadius)
{
    // 0 and 140 m: one place, centred at 70 m; 290 m lies 220 m from it.
    const auto photographs = PhotographsEast({0, 140, 290, 10});
    const auto groups = GroupPlaces(photographs, 150);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].photographs, (std::vector<std::size_t>{0, 1, 3}));
    // The centre ends as the mean of its members: (0 + 140 + 10) / 3 = 50.
    EXPECT_NEAR(groups[0].centre.x, 50, 1e-9);
    EXPECT_EQ(groups[1].photographs, std::vector<std::size_t>{2});
}

TEST(PlaceGroups, ThousandsAtOneSpotAreCutIntoPlacesOfAtMost110)
{
    // 250 photographs at 5 m all fall within 150 m of one centre, so they form a single group.
    std::vector<PlaceGroup> groups = GroupPlaces(PhotographsEast(std::vector<double>(250, 5)), 150);
    ASSERT_EQ(groups.size(), 1u);
    groups[0].name = "Quay";
    // Parts are as even as possible: 250 / 3 is 83 with 1 left over, which goes to the last part.
    // The third part therefore starts at index 2 x 83 = 166, and every part keeps the name "Quay".
    const auto parts = SplitLargeGroups(groups, PhotographsEast(std::vector<double>(250, 5)));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].photographs.size(), 83u);
    EXPECT_EQ(parts[1].photographs.size(), 83u);
    EXPECT_EQ(parts[2].photographs.size(), 84u);
    EXPECT_EQ(parts[2].photographs.front(), 166u);
    EXPECT_EQ(parts[1].name, "Quay");
}

TEST(AreaScaler, EveryOutputPixelIsTheMeanOfWhatItCovers)
{
    // Three pixels into two: each output covers one and a half inputs.
    AreaScaler scaler(3, 1, 2, 1);
    // Each input pixel is three bytes of RGB, so out[3] is the red byte of the second output
    // pixel.
    const std::uint8_t row[] = {0, 0, 0, 90, 90, 90, 180, 180, 180};
    scaler.AddRow(row);
    const auto out = scaler.Result();
    EXPECT_EQ(out[0], 30);  // (0 + 90 / 2) / 1.5
    EXPECT_EQ(out[3], 150); // (90 / 2 + 180) / 1.5
    // Four rows into one: the mean of the four.
    AreaScaler tall(1, 4, 1, 1);
    for (std::uint8_t v : {10, 20, 30, 41}) {
        const std::uint8_t pixel[] = {v, v, v};
        tall.AddRow(pixel);
    }
    // The mean (10 + 20 + 30 + 41) / 4 is 25.25, and the result must come out as 25.
    EXPECT_EQ(tall.Result()[0], 25);
}

TEST(ViewPicture, EachExifOrientationTurnsThePictureUpright)
{
    // Stored 2 x 3, red = 10 y + x.
    RgbPicture stored{2, 3, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            stored.rgb.insert(stored.rgb.end(), {static_cast<std::uint8_t>(10 * y + x), 0, 0});
    struct Case {
        int orientation;
        int width;
        std::vector<int> reds;
    };
    // Each case lists the turned picture's reds row by row. Orientations 5 to 8 swap width and
    // height, giving width 3. Orientation 6 reads stored column 0 bottom up as its first row: 20,
    // 10, 0. Orientation 0, outside 1 to 8, leaves the picture as stored.
    const Case cases[] = {
        {1, 2, {0, 1, 10, 11, 20, 21}},  {2, 2, {1, 0, 11, 10, 21, 20}}, {3, 2, {21, 20, 11, 10, 1, 0}},
        {4, 2, {20, 21, 10, 11, 0, 1}},  {5, 3, {0, 10, 20, 1, 11, 21}}, {6, 3, {20, 10, 0, 21, 11, 1}},
        {7, 3, {21, 11, 1, 20, 10, 0}}, {8, 3, {1, 11, 21, 0, 10, 20}}, {0, 2, {0, 1, 10, 11, 20, 21}},
    };
    for (const auto& c : cases) {
        const RgbPicture turned = Oriented(stored, c.orientation);
        EXPECT_EQ(turned.width, c.width) << c.orientation;
        std::vector<int> reds;
        for (std::size_t i = 0; i < turned.rgb.size(); i += 3)
            reds.push_back(turned.rgb[i]);
        EXPECT_EQ(reds, c.reds) << c.orientation;
    }
}

// The scale is 512 / 1200, so the width becomes 1600 x 512 / 1200 = 682.7, rounded to 683. It is
// centred at (768 - 683) / 2 = 42.5, starting from 42, which makes column 30 background and column
// 50 red.
TEST(ViewPicture, PhotographsFitTheirViewWithoutBeingEnlarged)
{
    // 1600 x 1200 shrinks to 683 x 512 in the 768 x 512 picture, from x 42.
    const ViewPicture large = MakeViewPicture(TwoColourJpeg(1600, 1200), 1);
    ASSERT_TRUE(large.ok) << large.problem;
    EXPECT_FALSE(large.upright);
    ASSERT_EQ(large.picture.width, 768);
    ASSERT_EQ(large.picture.height, 512);
    auto red = [&](const ViewPicture& v, int x, int y) { return v.picture.rgb[(static_cast<std::size_t>(y) * v.picture.width + x) * 3]; };
    EXPECT_EQ(red(large, 30, 256), 0);   // the background
    EXPECT_GT(red(large, 50, 256), 180); // the red half
    EXPECT_LT(red(large, 700, 256), 60); // the blue half
    // Turned upright by its orientation, it fills the 400 x 600 picture's width.
    const ViewPicture turned = MakeViewPicture(TwoColourJpeg(1600, 1200), 8);
    ASSERT_TRUE(turned.ok);
    EXPECT_TRUE(turned.upright);
    EXPECT_EQ(turned.picture.width, 400);
    // A small photograph keeps its size in the middle.
    const ViewPicture small = MakeViewPicture(TwoColourJpeg(100, 50), 1);
    ASSERT_TRUE(small.ok);
    EXPECT_EQ(red(small, 333, 256), 0);
    EXPECT_GT(red(small, 340, 256), 180);
    // Cut short, it is damaged.
    auto cut = TwoColourJpeg(400, 300);
    cut.resize(cut.size() / 2);
    const ViewPicture damaged = MakeViewPicture(cut, 1);
    EXPECT_FALSE(damaged.ok);
    // rfind at position 0 checks that the problem starts with "damaged JPEG". Two bytes that
    // aren't a JPEG are refused too.
    EXPECT_EQ(damaged.problem.rfind("damaged JPEG", 0), 0u) << damaged.problem;
    EXPECT_FALSE(MakeViewPicture({'n', 'o'}, 1).ok);
}

TEST(PhotoMetadata, PositionsThatMeanNothingAreRefusedWithTheirReason)
{
    TempDir dir;
    // Metadata reading is prepared before any ReadPhotoMetadata call.
    PrepareMetadataReading();
    const auto jpeg = TwoColourJpeg(8, 8);
    struct Case {
        const char* name;
        PhotoTags tags;
        const char* problem;
    };
    PhotoTags none, zero, far, broken, good;
    zero.latitude = zero.longitude = 0;
    far.latitude = 95;
    far.longitude = 10;
    broken.latitudeAsWritten = "54/0 0/1 0/1";
    broken.longitude = 3;
    good.latitude = -33.5;
    good.longitude = -70.25;
    good.orientation = 6;
    good.rating = 4;
    // Every case is a readable JPEG, so only the position decides. The problem text is empty
    // exactly when a position is found. A latitude of 95 lies beyond 90, and the broken latitude
    // has a zero denominator.
    const Case cases[] = {
        {"none.jpg", none, "no GPS position"},
        {"zero.jpg", zero, "GPS position 0, 0 (the camera had no fix)"},
        {"far.jpg", far, "GPS position out of range"},
        {"broken.jpg", broken, "GPS position unreadable"},
        {"good.jpg", good, ""},
    };
    for (const auto& c : cases) {
        WriteTaggedPhoto(dir.Path() / c.name, jpeg, c.tags);
        const PhotoMetadata facts = ReadPhotoMetadata(dir.Path() / c.name);
        EXPECT_TRUE(facts.readable) << c.name;
        EXPECT_EQ(facts.problem, c.problem) << c.name;
        EXPECT_EQ(facts.hasPosition, std::string(c.problem).empty()) << c.name;
    }
    const PhotoMetadata good_ = ReadPhotoMetadata(dir.Path() / "good.jpg");
    EXPECT_NEAR(good_.latitude, -33.5, 1e-7);
    EXPECT_NEAR(good_.longitude, -70.25, 1e-7);
    EXPECT_EQ(good_.orientation, 6);
    EXPECT_EQ(good_.rating, 4);
    // A file that isn't a picture is unreadable, has no position and still reports a problem.
    dir.Write("text.jpg", std::string("not a picture at all"));
    const PhotoMetadata text = ReadPhotoMetadata(dir.Path() / "text.jpg");
    EXPECT_FALSE(text.readable);
    EXPECT_FALSE(text.hasPosition);
    EXPECT_FALSE(text.problem.empty());
}

TEST(PlainMapFrame, TheScaleLiesBetweenAMetreAndTheMapKeysOwn)
{
    const LocalGround ground({{54.6, -3.14}});
    // 10 m of photographs: one metre a map pixel, in the map's middle.
    const PlainMapFrame near(ground, {{0, 0}, {10, 0}});
    EXPECT_EQ(near.MetresPerMapPixel(), 1.0);
    EXPECT_EQ(near.ToMap(GroundPoint{5, 0}).x, 1536);
    // 2000 km across: the coarsest scale, around the median; the far
    // photograph lies off the map.
    const PlainMapFrame wide(ground, {{0, 0}, {1000, 0}, {2000, 0}, {2000000, 0}});
    EXPECT_DOUBLE_EQ(wide.MetresPerMapPixel(), PlainMapFrame::CoarsestMetresPerPixel);
    EXPECT_TRUE(wide.ToMap(ground.ToGeo({0, 0})));
    EXPECT_FALSE(wide.ToMap(ground.ToGeo({2000000, 0})));
    // GridSpacing's second value labels the grid spacing for a scale, for example 3.4 m a pixel
    // gives "1 km".
    EXPECT_EQ(GridSpacing(1).second, "200 m");
    EXPECT_EQ(GridSpacing(3.4).second, "1 km");
    EXPECT_EQ(GridSpacing(PlainMapFrame::CoarsestMetresPerPixel).second, "50 km");
}

TEST(LocalGround, ARegionAcrossTheDateLineStaysInOnePiece)
{
    // The two points lie 0.2 degrees of longitude apart across the 180 degree line. Their ground
    // distance must be that short arc at 17.8 S, within 1 m, and not almost a whole turn of the
    // earth.
    const LocalGround ground({{-17.8, 179.9}, {-17.8, -179.9}});
    const double apart = ground.ToGround({-17.8, -179.9}).x - ground.ToGround({-17.8, 179.9}).x;
    EXPECT_NEAR(std::fabs(apart), 0.2 * MetresPerDegreeNorth * std::cos(17.8 * 3.14159265358979 / 180), 1);
}

TEST(WorldFileMap, WebMercatorMetresAndMissingFilesAreHandled)
{
    TempDir dir;
    dir.Write("map.png", std::string("png"));
    // With no world file beside the picture, ReadGeoreference throws.
    EXPECT_THROW(ReadGeoreference(dir.Path() / "map.png", 200, 200), RegionError);
    // Ten metres a pixel, the centre of pixel (0, 0) at (-995, 995): the
    // point 0 N, 0 E lies in the middle of pixel (99.5, 99.5), which the
    // map draws from 100.
    dir.Write("map.pgw", std::string("10\n0\n0\n-10\n-995\n995\n"));
    const Georeference reference = ReadGeoreference(dir.Path() / "map.png", 200, 200);
    EXPECT_EQ(reference.coordinates, WorldCoordinates::WebMercator);
    const WorldFileMapFrame frame(200, 200, reference);
    const auto point = frame.ToMap({0, 0});
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 100, 1e-6);
    EXPECT_NEAR(point->y, 100, 1e-6);
    // The point 1 N, 1 E lies over 100 km from the origin, far off a 200 pixel map at 10 m a
    // pixel.
    EXPECT_FALSE(frame.ToMap({1, 1}));
    EXPECT_EQ(frame.Width(), 1000);
    EXPECT_NEAR(frame.MetresPerMapPixel(), 10, 1e-6);
    // A projection the builder does not know is refused.
    dir.Write("map.prj", std::string("PROJCS[\"WGS 84 / UTM zone 30N\"]"));
    EXPECT_THROW(ReadGeoreference(dir.Path() / "map.png", 200, 200), RegionError);
}

TEST(OutputFolder, AFinishedBuildReplacesTheOldDataSetAndAFailedOneLeavesIt)
{
    TempDir place, photos;
    const fs::path out = place.Path() / "region";
    place.Write("region/BTab.dat", std::string("old"));
    {
        OutputFolder folder(out, photos.Path());
        std::ofstream(folder.Building() / "BTab.dat") << "half";
    }
    std::ifstream old(out / "BTab.dat");
    std::string text;
    old >> text;
    EXPECT_EQ(text, "old");
    {
        OutputFolder folder(out, photos.Path());
        std::ofstream(folder.Building() / "BTab.dat") << "new";
        // After Finish the new file replaces the old one. Only "region" remains in the parent, so
        // nothing else is left beside it.
        folder.Finish();
    }
    std::ifstream now(out / "BTab.dat");
    now >> text;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(place.Path()), fs::directory_iterator()), 1);
    // An output folder inside the photographs' folder is refused with RegionError.
    EXPECT_THROW(OutputFolder(photos.Path(), photos.Path() / "inside"), RegionError);
}

} // namespace
