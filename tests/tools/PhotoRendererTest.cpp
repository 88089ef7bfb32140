// The builder's photographs show their subjects: each kind is rendered at a
// small size with and without its subject, and the difference must lie
// where the subject stands.
#include "GroundGrid.h"
#include "PhotoRenderer.h"
#include "RegionPlan.h"
#include "Subject.h"
#include "SubjectScene.h"
#include "Terrain.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

namespace {

// A low region of 240 x 200 map pixels, the sea far to the west, and one
// lake whose west shore lies 28 map pixels (6.2 km) east of the camera.
RegionPlan SmallPlan()
{
    RegionPlan plan;
    plan.tables.mapWidth = 240;
    plan.tables.mapHeight = 200;
    plan.seed = 7;
    plan.hillHeight = 0;
    plan.coveredArea = {120, 100, 200, 200, 0};
    plan.lakes.push_back({190, 100, 12, 30, 0});
    return plan;
}

class PhotoRendererTest : public ::testing::Test {
protected:
    PhotoRendererTest() : plan_(SmallPlan()), terrain_(plan_), grid_(terrain_, 240, 200) {}

    // Looking east from (150.5, 100.5) towards the lake.
    QImage Render(SubjectKind kind, bool withSubject, int width = 192, int height = 128, unsigned mood = 1) const
    {
        return Render({kind}, withSubject, EastToTheLake(width, height, mood));
    }

    static Camera EastToTheLake(int width = 192, int height = 128, unsigned mood = 1)
    {
        Camera camera;
        camera.x = 150.5;
        camera.y = 100.5;
        camera.bearingDegrees = 90;
        camera.width = width;
        camera.height = height;
        camera.mood = mood;
        return camera;
    }

    // Looking west from (110.5, 100.5): the shore lies at x = 80, 6.7 km off.
    static Camera WestToTheSea(int width = 192, int height = 128)
    {
        Camera camera = EastToTheLake(width, height);
        camera.x = 110.5;
        camera.bearingDegrees = 270;
        return camera;
    }

    QImage Render(const Subject& subject, bool withSubject, Camera camera) const
    {
        camera.subject = subject;
        camera.drawSubject = withSubject;
        return RenderPhoto(terrain_, grid_, camera);
    }

    RegionPlan plan_;
    Terrain terrain_;
    GroundGrid grid_;
};

bool Differs(const QImage& a, const QImage& b, int x, int y)
{
    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
    return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24;
}

bool IsWater(QRgb p)
{
    return qBlue(p) > qGreen(p) && qBlue(p) > qRed(p) + 20;
}

TEST(ChooseSubjectTest, TitleWordsDecideBeforeTopics)
{
    const struct {
        const char* title;
        const char* caption;
        std::vector<std::string> topics;
        SubjectKind kind;
    } cases[] = {
        {"Oak woods", "", {"Landscape Views", "Big Industry"}, SubjectKind::Woods},
        {"Yew tree", "", {"Record Breakers"}, SubjectKind::Tree},
        {"Castle keep", "", {"Castles", "Distant Views"}, SubjectKind::Castle},
        {"Quilby Hall", "A Georgian house in a deer park.", {"Stately Homes"}, SubjectKind::StatelyHome},
        {"Station", "", {"Transport"}, SubjectKind::Railway},
        {"Harbour at dawn", "", {"Coast"}, SubjectKind::Harbour},
        {"Standing stones", "", {"Historic Monuments"}, SubjectKind::StandingStones},
        {"Saxon cross", "", {"Artwork"}, SubjectKind::Cross},
        {"Bobbin mill", "", {"Big Industry"}, SubjectKind::WaterMill},
        {"Lead works", "Chimneys of the smelt mill.", {"Big Industry"}, SubjectKind::Industry},
        {"Market Place", "", {"Shops and Markets"}, SubjectKind::MarketPlace},
        {"Dunes", "", {"Coast"}, SubjectKind::Dunes},
        {"Birkerigg common", "", {"Landscape Views"}, SubjectKind::Moor},
        {"Lighthouse", "The light on the point.", {"Coast", "Old Transport"}, SubjectKind::Lighthouse},
        {"Cricket ground", "", {"Sporting Centres"}, SubjectKind::CricketGround},
        {"Roman road", "", {"Old Transport"}, SubjectKind::Road},
        // Whole words only: a street holds no tree, Kirkbeck no kirk.
        {"Main street", "", {"Historic Towns"}, SubjectKind::Town},
        {"Kirkbeck Water", "", {"Landscape Views"}, SubjectKind::Water},
        // The last telling word names the subject; a longer phrase ending
        // there wins.
        {"Quarry village", "", {"Worship"}, SubjectKind::Town},
        {"Lifeboat house", "", {"Coast"}, SubjectKind::Boathouse},
        {"Market cross", "", {"Shops and Markets"}, SubjectKind::MarketPlace},
        {"Bus station", "", {"Transport"}, SubjectKind::BusStation},
        {"Drovers' inn", "", {"Old Transport"}, SubjectKind::Town},
        // No telling word in the title: the topics, in their fixed order.
        {"St Bega's", "", {"Historic Monuments", "Worship"}, SubjectKind::ChurchTower},
        {"Whinscale Pike", "", {"Distant Views", "Record Breakers"}, SubjectKind::Landscape},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSubject(c.title, c.caption, c.topics).kind, c.kind) << c.title;
}

TEST(ChooseSubjectTest, CaptionChoosesTheForm)
{
    const struct {
        const char* title;
        const char* caption;
        SubjectKind kind;
        int arches;
    } cases[] = {
        {"Dallowgill church", "The spire of Dallowgill church is a landmark.", SubjectKind::ChurchSpire, 3},
        {"Parish church", "A church of the dale with a square tower.", SubjectKind::ChurchTower, 3},
        {"Dale church", "A plain chapel with a bell cote.", SubjectKind::Chapel, 3},
        {"Hartsop Castle", "A ruined keep with its curtain wall.", SubjectKind::RuinedCastle, 3},
        {"Wrayholme Hall", "A Tudor house with a pele tower at its heart.", SubjectKind::TowerHouse, 3},
        {"Old bridge", "Five arches over the river.", SubjectKind::Bridge, 5},
        {"Mill bridge", "A single arch over the beck.", SubjectKind::PackhorseBridge, 1},
        {"Packhorse bridge", "Wool went over this bridge to the market.", SubjectKind::PackhorseBridge, 1},
    };
    for (const auto& c : cases) {
        const Subject subject = ChooseSubject(c.title, c.caption, {"Worship"});
        EXPECT_EQ(subject.kind, c.kind) << c.title;
        EXPECT_EQ(subject.arches, c.arches) << c.title;
    }
}

TEST(ChooseSubjectTest, EveryKindIsFoundByItsName)
{
    for (int k = 0; k < SubjectKindCount; ++k) {
        const auto kind = static_cast<SubjectKind>(k);
        EXPECT_EQ(SubjectByName(SubjectName(kind)), kind) << SubjectName(kind);
    }
    EXPECT_FALSE(SubjectByName("church").has_value());
}

// Subjects by the sea look west to it; the others east, towards the lake.
TEST_F(PhotoRendererTest, EveryKindPutsItsSubjectInThePicture)
{
    for (int k = 0; k < SubjectKindCount; ++k) {
        const Subject subject{static_cast<SubjectKind>(k)};
        const SubjectFraming framing = FramingOf(subject);
        if (subject.kind == SubjectKind::Landscape || subject.kind == SubjectKind::Water ||
            subject.kind == SubjectKind::Road)
            continue; // nothing stands up
        Camera camera = framing.sea ? WestToTheSea() : EastToTheLake();
        if (framing.shore == ShoreWalk::Beside)
            camera.bearingDegrees = 180; // the sea on the right
        const QImage with = Render(subject, true, camera), without = Render(subject, false, camera);
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                changed += Differs(with, without, x, y) ? 1 : 0;
        EXPECT_GT(changed, with.width() * with.height() / 100) << SubjectName(subject.kind);
    }
}

// The church's tower (battlements, no spire) stands 89.4 m ahead with its
// front face 85.9 m off, from 11 m to 4 m left of the centre line: columns
// 96 - 11 / 85.9 * 159.8 = 75.5 to 96 - 4 / 85.9 * 159.8 = 88.6. Its top
// (24 m, the eye 3 m above the ground) is at row 51.2 - 21 / 85.9 * 159.8
// = 12.1; the nave's ridge (13 m) at row 51.2 - 10 / 89.4 * 159.8 = 33.2.
TEST_F(PhotoRendererTest, SkyAboveTheNaveIsBrokenOnlyByTheTower)
{
    const QImage with = Render(SubjectKind::ChurchTower, true), without = Render(SubjectKind::ChurchTower, false);
    for (int y = 16; y <= 30; ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (x >= 77 && x <= 87) {
                EXPECT_TRUE(Differs(with, without, x, y)) << x << ", " << y;
            } else if (x < 74 || x > 90) {
                EXPECT_FALSE(Differs(with, without, x, y)) << x << ", " << y;
            }
        }
    for (int x = 0; x < with.width(); ++x)
        EXPECT_FALSE(Differs(with, without, x, 8)) << "above the tower's top, column " << x;
}

// The photographer walks on to 25 m before the lake's shore and looks over
// it from 6 m up: the water reaches down to 6 / 25 * 159.8 = 38 rows below
// the horizon (row 51.2), row 89. From 40 m up where the camera stands, the
// lake is a line on the horizon 6.2 km away and row 70 is ground
// 40 / 19 * 159.8 = 340 m ahead.
TEST_F(PhotoRendererTest, LakeSeenFromItsShore)
{
    const QImage photo = Render(SubjectKind::Water, true);
    for (int y = 56; y <= 86; y += 5)
        for (int x = 80; x <= 112; x += 8)
            EXPECT_TRUE(IsWater(photo.pixel(x, y))) << x << ", " << y;
    EXPECT_FALSE(IsWater(photo.pixel(96, 110)));
    const QImage fromAbove = Render(SubjectKind::Landscape, true);
    EXPECT_FALSE(IsWater(fromAbove.pixel(96, 70)));
}

// An upright photograph frames a lone tree 52.5 m ahead, its crown's top
// 23 m up (the eye 2 m): in 100 x 150 pixels (focal 50 / tan 22 degrees =
// 123.8, horizon row 60) the top is at row 60 - 21 / 52.5 * 123.8 = 10.5.
TEST_F(PhotoRendererTest, UprightPhotographFramesTheTreeToItsTop)
{
    const QImage with = Render(SubjectKind::Tree, true, 100, 150), without = Render(SubjectKind::Tree, false, 100, 150);
    int top = -1;
    for (int y = 0; y < with.height() && top < 0; ++y)
        for (int x = 0; x < with.width(); ++x)
            if (Differs(with, without, x, y)) {
                top = y;
                break;
            }
    EXPECT_GE(top, 8);
    EXPECT_LE(top, 13);
}

// Looking obliquely at the lake's shore, the shore line runs smoothly across
// the picture: a step of the ground's sampling or of its map pixels (220 m)
// would jump several rows between neighbouring columns. Rows here from the
// bottom up to the first water.
TEST_F(PhotoRendererTest, LakeShoreRunsSmoothlyAcrossThePicture)
{
    Camera obliquely = EastToTheLake(384, 256);
    obliquely.bearingDegrees = 115;
    obliquely.mood = 0;
    const QImage photo = Render(Subject{SubjectKind::Water}, true, obliquely);
    std::vector<int> shore;
    for (int x = 0; x < photo.width(); ++x) {
        int y = photo.height() - 1;
        while (y > 0 && !IsWater(photo.pixel(x, y)))
            --y;
        shore.push_back(y);
    }
    int jumps = 0;
    for (size_t x = 1; x < shore.size(); ++x)
        jumps += std::abs(shore[x] - shore[x - 1]) > 2 ? 1 : 0;
    EXPECT_EQ(jumps, 0);
}

// A lighthouse stands by the sea: seen to the west (at 384 x 256 the
// horizon is row 102.4), red bands on a light tower with the sea on both
// sides of it. It needs the sea: towards the lake it is not photographed.
TEST_F(PhotoRendererTest, LighthouseStandsByTheSea)
{
    Camera camera = WestToTheSea(384, 256);
    camera.mood = 0; // clear midday
    const QImage with = Render(Subject{SubjectKind::Lighthouse}, true, camera);
    const QImage without = Render(Subject{SubjectKind::Lighthouse}, false, camera);
    int red = 0, light = 0, left = with.width(), right = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (!Differs(with, without, x, y))
                continue;
            const QRgb p = with.pixel(x, y);
            const int most = std::max({qRed(p), qGreen(p), qBlue(p)}), least = std::min({qRed(p), qGreen(p), qBlue(p)});
            red += qRed(p) > qGreen(p) + 60 ? 1 : 0;
            light += most > 150 && least > most * 3 / 4 ? 1 : 0;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(light, 100);
    for (int y = 106; y <= 110; ++y) {
        EXPECT_TRUE(IsWater(with.pixel(left / 2, y))) << y;
        EXPECT_TRUE(IsWater(with.pixel((right + with.width()) / 2, y))) << y;
    }
    Camera towardsTheLake = EastToTheLake();
    towardsTheLake.subject = {SubjectKind::Lighthouse};
    EXPECT_EQ(PhotographedSubject(terrain_, towardsTheLake).kind, SubjectKind::Landscape);
    towardsTheLake.subject = {SubjectKind::Boathouse};
    EXPECT_EQ(PhotographedSubject(terrain_, towardsTheLake).kind, SubjectKind::Boathouse);
}

// Through a bridge's arches the land behind shows unchanged (or its river):
// along a row through them, the openings between the piers are the arches.
TEST_F(PhotoRendererTest, BridgeShowsAsManyArchesAsItsCaptionCounts)
{
    for (const Subject bridge : {Subject{SubjectKind::PackhorseBridge, 1}, Subject{SubjectKind::Bridge, 3},
                                 Subject{SubjectKind::Bridge, 5}}) {
        const QImage with = Render(bridge, true, EastToTheLake(384, 256, 0));
        const QImage without = Render(bridge, false, EastToTheLake(384, 256, 0));
        // In the midday light stone is warm, the river and the haze blue.
        auto masonry = [&](int x, int y) {
            return Differs(with, without, x, y) && qBlue(with.pixel(x, y)) < qRed(with.pixel(x, y));
        };
        // Runs of masonry and of open pixels along each row; edge pixels
        // mixed with the river are too thin to part an opening.
        int most = 0;
        for (int y = 0; y < with.height(); ++y) {
            std::vector<std::pair<bool, int>> runs;
            for (int x = 0; x < with.width(); ++x) {
                const bool stone = masonry(x, y);
                if (runs.empty() || runs.back().first != stone)
                    runs.push_back({stone, 0});
                ++runs.back().second;
            }
            int openings = 0, gap = 0;
            bool pierSeen = false;
            for (const auto& [stone, length] : runs) {
                if (stone && length >= 3) {
                    openings += pierSeen && gap >= 4 ? 1 : 0;
                    pierSeen = true;
                    gap = 0;
                } else {
                    gap += length;
                }
            }
            most = std::max(most, openings);
        }
        EXPECT_EQ(most, bridge.arches) << SubjectName(bridge.kind);
    }
}

} // namespace
