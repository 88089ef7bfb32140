/*
 * Tests the searches that replace the found set of places: four text terms, a year range and two
 * category masks. Each accepted search rebuilds a chain that Members walks from FoundFirst through
 * NextFound, bumps FoundSetGeneration, and marks the matching views with MatchedBit. Each accepted
 * search also links the members west to east with the across links. A refused search returns -1
 * and changes nothing. ApplyCoastOrder relinks a coast selection as a ring, and NearestFoundPlace
 * finds the closest member within a distance.
 */
#include "data/FoundSet.h"
#include "data/Tables.h"
#include "platform/ErrorReport.h"
#include "support/TestRegion.h"

namespace {

// Follows the found chain until it reaches -1. An empty set gives an empty vector.
std::vector<int> Members()
{
    std::vector<int> out;
    for (int p = FoundFirst; p != -1; p = NextFound(p))
        out.push_back(p);
    return out;
}

// Starts from FoundFirst, which can lie anywhere in west-to-east order, and walks back to the
// first member along the across links. It then collects the members forward, so the result is in
// across order.
std::vector<int> AcrossMembers()
{
    std::vector<int> out;
    int p = FoundFirst;
    while (p != -1 && PrevAcross(p) != -1)
        p = PrevAcross(p);
    for (; p != -1; p = NextAcross(p))
        out.push_back(p);
    return out;
}

// Places 0-4 carry the words the searches look for; every other view has
// title "View n" and caption "Caption of PlaceNN n".
RegionDescription TextRegion()
{
    // This builds 20 staggered places. Only places 0 to 4 get the search words, and one view of
    // place 7 is dated 1800 for the year tests.
    RegionDescription region = PointRegion(StaggeredPoints(20));
    auto set = [&](int place, int view, const char* title, const char* caption) {
        region.places[place].views[view].title = title;
        region.places[place].views[view].caption = caption;
    };
    set(0, 0, "Lake shore", "Boats at dawn");
    set(0, 1, "Church", "A Norman church");
    set(1, 0, "Summit", "The LAKE below");
    set(2, 0, "Bridge", "Old bridge over the river");
    set(3, 0, "Mill", "A mill on the lake");
    set(4, 0, "Harbour", "Fishing boats");
    region.places[7].views[1].year = 1800;
    return region;
}

class FoundSetTest : public TableTest {
protected:
    void SetUp() override { Load(TextRegion()); }

    // The terms are taken by value because FindText trims its string arguments in place. Literals
    // are therefore copied into strings it may change.
    int Search(std::string t1, std::string t2, std::string t3, std::string t4, bool caseSensitive = false,
               bool titlesOnly = false, bool within = false)
    {
        return FindText(t1, t2, t3, t4, caseSensitive, titlesOnly, within);
    }
};

struct SearchCase {
    const char* name;
    const char* terms[4];
    bool caseSensitive;
    bool titlesOnly;
    std::vector<int> places;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}


class TextSearch : public FoundSetTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(TextSearch, FindsThePlacesWhoseViewsMatch)
{
    const SearchCase& c = GetParam();
    const int result = Search(c.terms[0], c.terms[1], c.terms[2], c.terms[3], c.caseSensitive, c.titlesOnly);
    EXPECT_EQ(result, static_cast<int>(c.places.size()));
    EXPECT_EQ(Members(), c.places);
}

// Terms one and two are alternatives, as are three and four, and each non-empty pair must match
// within a single view. For example, in BothPairsWithAlternatives place 0's view 0 has "Lake" and
// "dawn" and place 2 has "Bridge" and "river", while place 1's "LAKE" has neither second word.
// TitlesOnly still finds the place name.
INSTANTIATE_TEST_SUITE_P(
    Terms, TextSearch,
    ::testing::Values(SearchCase{"AnyCase", {"lake", "", "", ""}, false, false, {0, 1, 3}},
                      SearchCase{"ExactCase", {"lake", "", "", ""}, true, false, {3}},
                      SearchCase{"ExactCapital", {"Lake", "", "", ""}, true, false, {0}},
                      SearchCase{"Blanks", {"  lake \t", "", "", ""}, false, false, {0, 1, 3}},
                      SearchCase{"OnlySecondBox", {"", "mill", "", ""}, false, false, {3}},
                      SearchCase{"OnlyThirdBox", {"", "", "boats", ""}, false, false, {0, 4}},
                      SearchCase{"Alternatives", {"bridge", "mill", "", ""}, false, false, {2, 3}},
                      SearchCase{"BothPairsInOneView", {"lake", "", "boats", ""}, false, false, {0}},
                      SearchCase{"BothPairsWithAlternatives", {"lake", "bridge", "river", "dawn"}, false, false, {0, 2}},
                      SearchCase{"TitlesOnly", {"lake", "", "", ""}, false, true, {0}},
                      SearchCase{"TitlesOnlyCaptionWord", {"boats", "", "", ""}, false, true, {}},
                      SearchCase{"HeaderHoldsPlaceName", {"place05", "", "", ""}, false, true, {5}},
                      SearchCase{"NoMatch", {"volcano", "", "", ""}, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoundSetTest, TermsAreTrimmedInTheCallersText)
{
    std::string t1 = "  lake ", t2 = "\t", t3, t4 = " boats";
    // "lake" and "boats" must meet in one view, and only place 0's view 0 has both, which gives 1.
    EXPECT_EQ(FindText(t1, t2, t3, t4, false, false, false), 1);
    EXPECT_EQ(t1, "lake");
    EXPECT_EQ(t2, "");
    EXPECT_EQ(t4, "boats");
}

TEST_F(FoundSetTest, RefusedSearchesLeaveTheSetAlone)
{
    ASSERT_EQ(Search("bridge", "", "", ""), 1);
    const int generation = FoundSetGeneration;
    // Terms that are all blank, a year range whose two ends are equal, and zero masks are each
    // refused with -1. The generation and members from the earlier search stay as they were.
    EXPECT_EQ(Search(" ", "", "  ", ""), -1);
    EXPECT_EQ(FindYears(1800, 1800), -1);
    EXPECT_EQ(FindCategories(0, 0), -1);
    EXPECT_EQ(FoundSetGeneration, generation);
    EXPECT_EQ(Members(), std::vector<int>{2});
}

TEST_F(FoundSetTest, WithinTheSetNeedsASet)
{
    // With no set yet, a search within the set is refused and the generation stays 0.
    EXPECT_EQ(Search("lake", "", "", "", false, false, true), -1);
    EXPECT_EQ(FoundSetGeneration, 0);
}

TEST_F(FoundSetTest, EmptyResultStillCountsAsASelection)
{
    ASSERT_EQ(Search("lake", "", "", ""), 3);
    EXPECT_EQ(Search("volcano", "", "", ""), 0);
    // Two accepted searches give generation 2, even though the second one found nothing.
    EXPECT_EQ(FoundSetGeneration, 2);
    EXPECT_FALSE(FoundSetNonEmpty());
    EXPECT_EQ(FoundLast, -1);
}

TEST_F(FoundSetTest, WithinTheSetNarrowsAndNeverWidens)
{
    ASSERT_EQ(Search("lake", "", "", ""), 3);
    // Place 0's "Church" view was not matched by "lake", so it is not tested.
    EXPECT_EQ(Search("church", "", "", "", false, false, true), 0);

    ASSERT_EQ(Search("lake", "", "", ""), 3);
    EXPECT_EQ(Search("mill", "", "", "", false, false, true), 1);
    EXPECT_EQ(Members(), std::vector<int>{3});
    // A search within the set can end empty: place 3's views have no "boats".
    EXPECT_EQ(Search("boats", "", "", "", false, false, true), 0);

    ASSERT_EQ(Search("bridge", "", "", ""), 1);
    EXPECT_EQ(Search("lake", "", "", "", false, false, true), 0);
}

TEST_F(FoundSetTest, MatchedBitMarksExactlyTheMatchingViews)
{
    ASSERT_EQ(Search("lake", "", "", ""), 3);
    const int first = PlaceAt(0).FirstView;
    EXPECT_TRUE(ViewAt(first).CategoryMaskB & MatchedBit);
    EXPECT_FALSE(ViewAt(first + 1).CategoryMaskB & MatchedBit);
    int marked = 0;
    for (int v = 0; v < Tables.ViewCount; ++v)
        marked += (ViewAt(v).CategoryMaskB & MatchedBit) ? 1 : 0;
    // Views 0 of places 0, 1 and 3 are the three that match "lake".
    EXPECT_EQ(marked, 3);
}

TEST_F(FoundSetTest, OnePlaceSetHasAMemberWithoutLinks)
{
    ASSERT_EQ(Search("bridge", "", "", ""), 1);
    EXPECT_EQ(FoundFirst, 2);
    EXPECT_EQ(FoundLast, 2);
    EXPECT_EQ(PrevFound(2), -1);
    EXPECT_EQ(NextFound(2), -1);
    EXPECT_TRUE(IsInFoundSet(2));
    EXPECT_FALSE(IsInFoundSet(3));
}

TEST_F(FoundSetTest, YearsIncludeBothEnds)
{
    // Place p's views are dated 1000 + 10 p + n; one view of place 7 is 1800.
    EXPECT_EQ(FindYears(1010, 1020), 2);
    // Both ends are included: 1010 is place 1's view 0 and 1020 is place 2's view 0.
    EXPECT_EQ(Members(), (std::vector<int>{1, 2}));
    EXPECT_EQ(FindYears(1799, 1800), 1);
    EXPECT_EQ(Members(), std::vector<int>{7});
}

TEST_F(FoundSetTest, CategoriesMatchEitherMask)
{
    TableSet& t = Tables;
    t.Views[PlaceAt(3).FirstView].CategoryMaskA = 0x100;
    t.Views[PlaceAt(9).FirstView].CategoryMaskB = 0x04;
    // Place 3 matches through maskA and place 9 through maskB, which is why either mask counts.
    EXPECT_EQ(FindCategories(0x100, 0x04), 2);
    EXPECT_EQ(Members(), (std::vector<int>{3, 9}));
    EXPECT_EQ(FindCategories(0x200, 0), 0);
}

TEST_F(FoundSetTest, AcrossLinksRunWestToEast)
{
    // Staggered x: place p lies at 100 + 100 (p % 5) + 7 (p / 5).
    ASSERT_EQ(Search("lake", "bridge", "", ""), 4);
    // The x values are 100, 200, 300 and 400, so the across order is 0, 1, 2, 3.
    EXPECT_EQ(AcrossMembers(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(FindYears(1000, 1192), 20);
    // All 20 places are sorted by x: 100, 107, 114 and 121 for places 0, 5, 10 and 15, then 200
    // for place 1, and so on.
    EXPECT_EQ(AcrossMembers(),
              (std::vector<int>{0, 5, 10, 15, 1, 6, 11, 16, 2, 7, 12, 17, 3, 8, 13, 18, 4, 9, 14, 19}));
}

class CoastOrderTest : public TableTest {
protected:
    void SetUp() override
    {
        RegionDescription region = PointRegion(StaggeredPoints(24));
        // The loop only sets the coast bit. The ring order comes from ApplyCoastOrder, not from
        // this list.
        for (int p : {23, 17, 11, 2, 0, 6})
            region.places[p].views[0].maskA = CoastViewBit;
        Load(region);
        // Reports are collected here, and TearDown clears the reporter so it does not outlive the
        // fixture.
        SetErrorReporter([this](const std::string& text) { reports.push_back(text); });
    }
    void TearDown() override { SetErrorReporter({}); }

    std::vector<std::string> reports;
};

TEST_F(CoastOrderTest, LinksTheCoastAsARing)
{
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 6);
    ApplyCoastOrder();
    EXPECT_TRUE(TourOrderActive);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(NextAcross(23), 17);
    EXPECT_EQ(NextAcross(0), 23);
    EXPECT_EQ(PrevAcross(23), 0);
    // After the next selection the across links are west to east again.
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 6);
    EXPECT_FALSE(TourOrderActive);
    // Place 23 lies at 100 + 300 + 28 = 428, the largest x of the six places.
    EXPECT_EQ(NextAcross(23), -1); // the easternmost member
}

TEST_F(CoastOrderTest, ReportsAPlaceMissingFromTheSetAndLinksOn)
{
    // Every coast view except place 2's: select by maskA with place 2 left out.
    ViewAt(PlaceAt(2).FirstView).CategoryMaskA = 0;
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 5);
    ApplyCoastOrder();
    EXPECT_EQ(reports, std::vector<std::string>{"List mis-match: place 2 not in found set"});
    // The place that was reported missing still keeps its place in the ring, between 11 and 0.
    EXPECT_EQ(NextAcross(11), 2);
    EXPECT_EQ(NextAcross(2), 0);
}

TEST_F(FoundSetTest, NearestFoundPlaceSeesNoFurtherThan8000)
{
    RegionDescription region = PointRegion(StaggeredPoints(20), 10000, 2000);
    region.places[0].views[0].title = "Beacon";
    Load(region);
    ASSERT_EQ(Search("beacon", "", "", ""), 1);
    // Place 0 is at (100, 100).
    EXPECT_EQ(NearestFoundPlace(8099, 100, -1), 0);
    // The point (8099, 100) is 7999 from place 0 and is found. At 8100 the distance is exactly
    // 8000 and it is not found.
    EXPECT_EQ(NearestFoundPlace(8100, 100, -1), -1);
    // The point (130, 140) is sqrt(30² + 40²) = 50 away, so a limit of 50 reaches it and a limit
    // of 49 does not.
    EXPECT_EQ(NearestFoundPlace(130, 140, 50), 0);
    EXPECT_EQ(NearestFoundPlace(130, 140, 49), -1);
}

} // namespace
