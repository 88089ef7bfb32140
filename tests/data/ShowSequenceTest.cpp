#include "data/FoundSet.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "support/TestRegion.h"

namespace {

class ShowSequenceTest : public TableTest {
protected:
    std::vector<int> Visit(int kind, int start, int count)
    {
        BuildShowSequence(kind);
        ShowStartPlace = start;
        std::vector<int> out = {start};
        for (int p = start; static_cast<int>(out.size()) < count;)
            out.push_back(p = TakeNextShowPlace(p));
        return out;
    }
};

// Twenty places in a north-south line, 50 apart.
std::vector<PlacePoint> Line()
{
    std::vector<PlacePoint> points;
    for (int i = 0; i < 20; ++i)
        points.push_back({100, 100 + 50 * i});
    return points;
}

TEST_F(ShowSequenceTest, EverywhereJumpsToTheNearestUnvisitedPlaceThenStartsAgain)
{
    Load(PointRegion(Line()));
    // From 5 the places 4 and 6 are equally near; 4 comes first. Having
    // reached 0, the nearest left is 6. With one place left the sequence
    // is rebuilt and the show goes back to its start place.
    std::vector<int> expected = {5, 4, 3, 2, 1, 0};
    for (int p = 6; p <= 19; ++p)
        expected.push_back(p);
    expected.insert(expected.end(), {5, 4, 3});
    EXPECT_EQ(Visit(ShowKindEverywhere, 5, 23), expected);
    EXPECT_EQ(ShowRemaining, 18);
}

class CoastShowTest : public ShowSequenceTest {
protected:
    void SetUp() override
    {
        RegionDescription region = PointRegion(StaggeredPoints(24));
        for (int p : {3, 8, 13})
            region.places[p].showFlags = ShowPlaceBit;
        Load(region);
    }
};

TEST_F(CoastShowTest, CoastShowGoesRoundTheRing)
{
    EXPECT_EQ(Visit(ShowKindCoast, 17, 7), (std::vector<int>{17, 11, 2, 0, 23, 17, 11}));
    EXPECT_EQ(SequenceGeneration, -1);
}

TEST_F(CoastShowTest, ShowStartingOffTheCoastJoinsItAtTheNearestPlace)
{
    BuildShowSequence(ShowKindCoast);
    // Place 5 (107,400): coast place 2 (300,220) is the nearest.
    EXPECT_EQ(TakeNextShowPlace(5), 2);
    EXPECT_EQ(ShowRemaining, 5);
    EXPECT_EQ(TakeNextShowPlace(2), 0);
    EXPECT_EQ(ShowRemaining, 4);
}

TEST_F(CoastShowTest, FeaturedShowVisitsFlaggedPlaces)
{
    // 3 (400,280), 8 (407,580), 13 (414,880): each nearest to the last.
    EXPECT_EQ(Visit(ShowKindFeatured, 3, 5), (std::vector<int>{3, 8, 13, 3, 8}));
}

TEST_F(CoastShowTest, LastFoundSetShowRemembersTheSetGeneration)
{
    std::string t1 = "Place07", t2, t3, t4;
    ASSERT_EQ(FindText(t1, t2, t3, t4, false, true, false), 1);
    BuildShowSequence(ShowKindLastFound);
    EXPECT_EQ(SequenceGeneration, FoundSetGeneration);
    EXPECT_EQ(ShowRemaining, 1);
    EXPECT_TRUE(ShowSequenceNonEmpty());
    // A one-place show stays where it is.
    EXPECT_EQ(TakeNextShowPlace(7), 7);
}

TEST_F(CoastShowTest, NoShowChosenGivesNoPlace)
{
    EXPECT_FALSE(ShowSequenceNonEmpty());
    EXPECT_EQ(TakeNextShowPlace(4), -1);
    BuildShowSequence(9);
    EXPECT_FALSE(ShowSequenceNonEmpty());
}

} // namespace
