/*
 * Checks loading of the region table file: a TableSet is built from a test region, serialized,
 * sometimes changed as a structure or as raw bytes, and handed to the loader. A good file must
 * fill Tables, and a bad one must give NotUnderstood. Parameterized suites pair a named change
 * with that check, and the damage suite also checks that Tables.Ready stays false. Other tests
 * cover file-name case, optional one-line text files, tour titles and the name index.
 */
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "data/TourTopics.h"
#include "support/TestRegion.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

class TableFileTest : public TableTest {
protected:
    // Only builds the tables and loads nothing; the default region is the one
    // LoadsEveryTableAndTheCounts shows loading as 24 places and 50 views.
    TableSet Built(const RegionDescription& region = PointRegion(StaggeredPoints())) { return BuildTableSet(region); }
    // Lets a TableSet changed after building go through serialization and loading, returning the
    // loader's result rather than asserting it.
    TableLoadResult LoadSet(const TableSet& t) { return LoadBytes(SerializeTableFile(t)); }
};

// Twenty places that fit a map of 1000 x 1000.
std::vector<PlacePoint> SmallMapPoints()
{
    std::vector<PlacePoint> points;
    // The last point, i = 19, is (670, 860), so all twenty fit inside a 1000 x 1000 map.
    for (int i = 0; i < 20; ++i)
        points.push_back({100 + 30 * i, 100 + 40 * i});
    return points;
}

size_t CountsOffset(const TableSet& t)
{
    // PlaceCountBelowTwentyIsNotUnderstood writes the place count four bytes past this offset, so
    // the offset moves with the header text's length.
    return t.HeaderText.size() + 5;
}

void PutInt32(std::vector<std::uint8_t>& bytes, size_t at, std::int32_t value)
{
    // Copies the value in host byte order with no bounds check, so the caller must keep at + 4
    // within bytes.
    std::memcpy(bytes.data() + at, &value, 4);
}

TEST_F(TableFileTest, LoadsEveryTableAndTheCounts)
{
    Load(PointRegion(StaggeredPoints()));
    EXPECT_TRUE(Tables.Ready);
    EXPECT_EQ(Tables.ViewCount, 50);
    EXPECT_EQ(Tables.PlaceCount, 24);
    EXPECT_EQ(Tables.MapWidth, 2000);
    EXPECT_EQ(Tables.MapHeight, 2000);
    EXPECT_EQ(Tables.HeaderText, "Region tables");
    EXPECT_EQ(PlaceName(5), "Place05");
    // Places 0 and 1 have three views, the rest two: views 16 and 17 are
    // place 7's (3 + 3 + 5 x 2 = 16 views before them).
    EXPECT_EQ(ViewHeaderText(16), "Place07, View 0");
    EXPECT_EQ(ViewTitle(16), "View 0");
    EXPECT_EQ(ViewCaption(17), "Caption of Place07 1");
    // A fresh load leaves no found set.
    EXPECT_FALSE(FoundSetNonEmpty());
}

TEST_F(TableFileTest, MissingFileCannotBeRead)
{
    // Nothing is written to the test's data folder first, so there is no file to open.
    EXPECT_EQ(LoadTableFile(), TableLoadResult::CannotOpen);
    EXPECT_STREQ(TableLoadMessage(TableLoadResult::CannotOpen),
                 "Cannot read data file - is APPNAME correctly installed?");
}

TEST_F(TableFileTest, FileNameIsFoundWhateverItsCase)
{
    // The name is written in mixed case, and loading must still succeed.
    data.Write("btab.DAT", SerializeTableFile(Built()));
    EXPECT_EQ(LoadTableFile(), TableLoadResult::Ok);
}

TEST_F(TableFileTest, CountsAtTheirLimitsAreAccepted)
{
    // These are the lowest counts accepted (50 views, 20 places, 1000 per side); the second load
    // checks the 32000 upper limit. CountOutOfRange shows 49, 999 and 32001 refused.
    Load(PointRegion(SmallMapPoints(), 1000, 1000));
    EXPECT_EQ(Tables.ViewCount, 50);
    EXPECT_EQ(Tables.PlaceCount, 20);
    Load(PointRegion(SmallMapPoints(), 32000, 32000));
    EXPECT_EQ(Tables.MapWidth, 32000);
    EXPECT_EQ(Tables.MapHeight, 32000);
}

struct BadCount {
    const char* name;
    // Edits the built TableSet before it is serialized.
    std::function<void(TableSet&)> change;
};
// Makes gtest print the case by its name.
void PrintTo(const BadCount& c, std::ostream* os)
{
    *os << c.name;
}


class CountOutOfRange : public TableFileTest, public ::testing::WithParamInterface<BadCount> {};

TEST_P(CountOutOfRange, IsNotUnderstood)
{
    // Built on a 1000 x 1000 map so that each change lands just past a limit.
    TableSet t = Built(PointRegion(SmallMapPoints(), 1000, 1000));
    GetParam().change(t);
    EXPECT_EQ(LoadSet(t), TableLoadResult::NotUnderstood);
    EXPECT_STREQ(TableLoadMessage(TableLoadResult::NotUnderstood),
                 "Data file not understood - is APPNAME correctly installed?");
}

// Each change leaves the file consistent apart from the one count.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountOutOfRange,
    ::testing::Values(
        BadCount{"ViewCount49", [](TableSet& t) { t.Views.pop_back(); t.ViewCount = 49; }},
        BadCount{"MapWidth999", [](TableSet& t) { t.MapWidth = 999; }},
        BadCount{"MapWidth32001", [](TableSet& t) { t.MapWidth = 32001; }},
        BadCount{"MapHeight999", [](TableSet& t) { t.YLookup.pop_back(); t.MapHeight = 999; }},
        BadCount{"MapHeight32001", [](TableSet& t) { t.YLookup.resize(32001, 19); t.MapHeight = 32001; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFileTest, PlaceCountBelowTwentyIsNotUnderstood)
{
    TableSet t = Built(PointRegion(StaggeredPoints(20)));
    // Only the count in the bytes is changed; the data of all 20 places stays behind it.
    std::vector<std::uint8_t> bytes = SerializeTableFile(t);
    PutInt32(bytes, CountsOffset(t) + 4, 19);
    EXPECT_EQ(LoadBytes(bytes), TableLoadResult::NotUnderstood);
}

TEST_F(TableFileTest, MarkerWithNonZeroFourthByteIsNotUnderstood)
{
    const TableSet t = Built();
    const std::vector<std::uint8_t> good = SerializeTableFile(t);
    for (const char* marker : {"$$H", "$$L", "$$E", "$$N", "$$C", "$$$"}) {
        std::vector<std::uint8_t> bytes = good;
        // Searching four characters takes in each literal's terminating zero, so only a marker
        // whose fourth byte is zero is matched.
        const auto at = std::search(bytes.begin(), bytes.end(), marker, marker + 4);
        ASSERT_NE(at, bytes.end()) << marker;
        // Replacing that zero byte must be enough for the file to be refused.
        at[3] = 'x';
        EXPECT_EQ(LoadBytes(bytes), TableLoadResult::NotUnderstood) << marker;
    }
}

TEST_F(TableFileTest, HeaderTextMustEndWithinTheFirstBytes)
{
    RegionDescription region = PointRegion(StaggeredPoints());
    // 122 characters still load; with 123 the same region is refused.
    region.headerText = std::string(122, 'h');
    Load(region);
    region.headerText = std::string(123, 'h');
    EXPECT_EQ(LoadBytes(SerializeTableFile(BuildTableSet(region))), TableLoadResult::NotUnderstood);
}

TEST_F(TableFileTest, FileEndingInsideTheViewTableIsNotUnderstood)
{
    std::vector<std::uint8_t> bytes = SerializeTableFile(Built());
    // Cutting 100 bytes off the end leaves the view table short.
    bytes.resize(bytes.size() - 100);
    EXPECT_EQ(LoadBytes(bytes), TableLoadResult::NotUnderstood);
}

TEST_F(TableFileTest, ViewsOfTheAlphabeticallyLastPlaceRunToTheEnd)
{
    Load(PointRegion(StaggeredPoints()));
    const int last = FindPlaceByName("Place23");
    ASSERT_EQ(last, 23);
    // The last group in name order has no next group, so its views are counted up to ViewCount.
    EXPECT_EQ(ViewAt(PlaceAt(last).FirstView).NextGroupStart, -1);
    EXPECT_EQ(EndOfPlaceViews(last), Tables.ViewCount);
}

struct TextFileCase {
    const char* name;
    // A null content writes no file at all, unlike the Empty case's empty file.
    const char* content; // nullptr: no file
    std::string extraText;
    std::string startHere;
};
void PrintTo(const TextFileCase& c, std::ostream* os)
{
    *os << c.name;
}


class OptionalTextFiles : public TableFileTest, public ::testing::WithParamInterface<TextFileCase> {};

TEST_P(OptionalTextFiles, GiveTheirFirstLine)
{
    // Both files get the same content, so one case checks both readers: ExtraText keeps up to 255
    // characters and StartHere 199, and "\r\n" comes back as "\n".
    if (GetParam().content) {
        data.Write("ExtraText.txt", std::string(GetParam().content));
        data.Write("StartHere.txt", std::string(GetParam().content));
    }
    Load(PointRegion(StaggeredPoints()));
    EXPECT_EQ(Tables.ExtraText, GetParam().extraText);
    EXPECT_EQ(Tables.PendingStartPlace, GetParam().startHere);
}

// Held at namespace scope so that the c_str pointer stored in the TooLong case stays valid while
// the tests run.
const std::string LongLine(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionalTextFiles,
    ::testing::Values(TextFileCase{"Missing", nullptr, "", ""},
                      TextFileCase{"Empty", "", "", ""},
                      TextFileCase{"NoLineBreak", "Place05", "Place05", "Place05"},
                      TextFileCase{"FirstOfTwo", "One\nTwo\n", "One\n", "One\n"},
                      TextFileCase{"WindowsLineEnd", "One\r\nTwo", "One\n", "One\n"},
                      TextFileCase{"TooLong", LongLine.c_str(), std::string(255, 'x'), std::string(199, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// A data set's own tour titles: one line a panel, line ends of either
// kind, an over-long title cut, the panels past the file's last line
// empty; without the file, the edition's panels.
TEST_F(TableFileTest, TourTitlesComeOneALineForEachPanel)
{
    Load(PointRegion(StaggeredPoints()));
    EXPECT_TRUE(Tables.TourTitles.empty());
    EXPECT_FALSE(DataSetTitlesTours());
    // With no titles file, panel 23 keeps its built-in title and panel 19 is disabled.
    EXPECT_EQ(TourTopicTitle(23), "Police and the\nMilitary");
    EXPECT_FALSE(TourTopicEnabled(19));

    // Lines: "Boats" ending in \r\n, a second title, an empty third (panel 2 disabled), 80 x's cut
    // to MostTourTitleLength, and "Last" with no line break.
    data.Write(TourTitlesFileName, "Boats\r\nDivezaviv Izazoda\n\n" + std::string(80, 'x') + "\nLast");
    Load(PointRegion(StaggeredPoints()));
    // There is one entry per panel even though the file has only five lines.
    ASSERT_EQ(Tables.TourTitles.size(), static_cast<size_t>(TourTopicCount));
    EXPECT_EQ(TourTopicTitle(0), "Boats");
    EXPECT_EQ(TourTopicTitle(1), "Divezaviv Izazoda");
    EXPECT_FALSE(TourTopicEnabled(2));
    EXPECT_EQ(TourTopicTitle(3), std::string(MostTourTitleLength, 'x'));
    EXPECT_EQ(TourTopicTitle(4), "Last");
    EXPECT_FALSE(TourTopicEnabled(5));
    EXPECT_FALSE(TourTopicEnabled(33));
}

// The name index of names that sort differently upper- and lower-cased
// (characters between 'Z' and 'a'), short names and names after 'Z' is
// the one the loader expects.
TEST_F(TableFileTest, NamesOfEveryKindLoadWithTheirNameIndex)
{
    RegionDescription region = PointRegion(StaggeredPoints());
    // Only the first 13 places are renamed; the rest keep their default names.
    const char* names[] = {"A_b", "Ab", "a", "B[", "Bz", "b^c", "Q", "zz", "Zebra", "~tilde", "{brace", "3 Wells", "!Point"};
    for (size_t i = 0; i < std::size(names); ++i)
        region.places[i].name = names[i];
    EXPECT_EQ(LoadSet(Built(region)), TableLoadResult::Ok);
}

struct Damage {
    const char* name;
    std::function<void(TableSet&)> change;
};
void PrintTo(const Damage& c, std::ostream* os)
{
    *os << c.name;
}


class DamagedTables : public TableFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTables, AreRefusedNotTrusted)
{
    TableSet t = Built();
    GetParam().change(t);
    // Each change below leaves every other table as built, so the refusal comes from that change
    // alone.
    EXPECT_EQ(LoadSet(t), TableLoadResult::NotUnderstood);
    // A refused file must not leave the tables marked ready.
    EXPECT_FALSE(Tables.Ready);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedTables,
    ::testing::Values(
        Damage{"ViewPlaceNegative", [](TableSet& t) { t.Views[4].PlaceIndex = -1; }},
        Damage{"ViewPlaceTooLarge", [](TableSet& t) { t.Views[4].PlaceIndex = static_cast<std::int16_t>(t.PlaceCount); }},
        Damage{"ViewOfOtherPlaceInGroup", [](TableSet& t) { t.Views[1].PlaceIndex = 5; }},
        Damage{"TitleOffsetBelowTwo", [](TableSet& t) { t.Views[3].TitleOffset = 1; }},
        Damage{"CaptionBeforeTitle", [](TableSet& t) { t.Views[3].CaptionOffset = t.Views[3].TitleOffset; }},
        Damage{"CaptionOffsetPastText", [](TableSet& t) { t.Views[3].CaptionOffset = 220; }},
        Damage{"CaptionWithoutEnd", [](TableSet& t) {
                   auto& v = t.Views[3];
                   // Fills the caption and the rest of the text block with no terminator.
                   std::memset(v.Text + v.CaptionOffset, 'c', ViewTextSize - v.CaptionOffset);
               }},
        Damage{"HeaderWithoutEnd", [](TableSet& t) {
                   auto& v = t.Views[3];
                   // Overwrites the header up to the caption, including the header's end byte.
                   std::memset(v.Text, 'h', v.CaptionOffset);
               }},
        Damage{"PictureCodeLeavesFolder", [](TableSet& t) { std::memcpy(t.Views[3].PictureCode, "..12", 4); }},
        Damage{"GroupChainLoops", [](TableSet& t) { t.Views[t.Places[3].FirstView].NextGroupStart = 0; }},
        Damage{"GroupChainPastEnd", [](TableSet& t) { t.Views[0].NextGroupStart = static_cast<std::int16_t>(t.ViewCount); }},
        Damage{"FirstViewOutOfRange", [](TableSet& t) { t.Places[2].FirstView = -3; }},
        Damage{"FirstViewNotGroupStart", [](TableSet& t) { t.Places[0].FirstView = 1; }},
        Damage{"EastWestPosOutOfRange", [](TableSet& t) { t.Places[2].EastWestPos = static_cast<std::int16_t>(t.PlaceCount); }},
        Damage{"EastWestEntryNamesOtherPlace", [](TableSet& t) { t.EastWestTable[t.Places[2].EastWestPos].Place = 3; }},
        Damage{"YLookupOutOfRange", [](TableSet& t) { t.YLookup[7] = static_cast<std::int16_t>(t.PlaceCount); }},
        Damage{"NameIndexMidGroup", [](TableSet& t) { t.NameIndex[0] = 1; }},
        Damage{"NameIndexOutOfRange", [](TableSet& t) { t.NameIndex[0] = 32000; }},
        Damage{"PlaceOffTheMap", [](TableSet& t) { t.Places[4].X = static_cast<std::int16_t>(t.MapWidth); }},
        Damage{"PlaceAboveTheMap", [](TableSet& t) { t.Places[4].Y = -1; }},
        // Indexes in range, but orders and lookups that disagree with the places.
        Damage{"PlacesNotNorthToSouth", [](TableSet& t) {
                   // Swapping the rows and updating both east-west entries keeps those entries
                   // consistent, so only the north-to-south order of the places is broken.
                   std::swap(t.Places[3].Y, t.Places[4].Y);
                   t.EastWestTable[t.Places[3].EastWestPos].Y = t.Places[3].Y;
                   t.EastWestTable[t.Places[4].EastWestPos].Y = t.Places[4].Y;
               }},
        Damage{"YLookupNotNearest", [](TableSet& t) { t.YLookup[t.Places[0].Y] = static_cast<std::int16_t>(t.PlaceCount - 1); }},
        Damage{"EastWestNotWestToEast", [](TableSet& t) {
                   // Swapping the first and last entries while repointing both places' EastWestPos
                   // keeps the cross-references valid; only the west-to-east order breaks.
                   std::swap(t.EastWestTable[0], t.EastWestTable[t.PlaceCount - 1]);
                   t.Places[t.EastWestTable[0].Place].EastWestPos = 0;
                   t.Places[t.EastWestTable[t.PlaceCount - 1].Place].EastWestPos = static_cast<std::int16_t>(t.PlaceCount - 1);
               }},
        Damage{"EastWestPositionDiffers", [](TableSet& t) { t.EastWestTable[5].Y += 1; }},
        Damage{"GroupsNotInNameOrder", [](TableSet& t) { t.Views[0].Text[0] = 'Z'; }},
        Damage{"NameIndexNotFirstPlace", [](TableSet& t) { t.NameIndex[0] = static_cast<std::int16_t>(t.Places[5].FirstView); }},
        Damage{"NameIndexMissesPlace", [](TableSet& t) { t.NameIndex[NameIndexSize - 1] = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
