// The builder's photographs show their subjects: each kind is rendered at a
// small size with and without its subject, and the difference must lie
// where the subject stands.
#include "GroundGrid.h"
#include "PhotoRenderer.h"
#include "RegionPlan.h"
#include "Subject.h"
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
        Camera camera;
        camera.x = 150.5;
        camera.y = 100.5;
        camera.bearingDegrees = 90;
        camera.width = width;
        camera.height = height;
        camera.mood = mood;
        camera.subject = kind;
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
        std::vector<std::string> topics;
        SubjectKind kind;
    } cases[] = {
        {"Oak woods", {"Landscape Views", "Big Industry"}, SubjectKind::Woods},
        {"Yew tree", {"Record Breakers"}, SubjectKind::Tree},
        {"Castle keep", {"Castles", "Distant Views"}, SubjectKind::Castle},
        {"Dale church", {"Worship"}, SubjectKind::Church},
        {"Quilby Hall", {"Stately Homes", "Gardens and Parks"}, SubjectKind::StatelyHome},
        {"Packhorse bridge", {"Old Transport"}, SubjectKind::Bridge},
        {"Station", {"Transport"}, SubjectKind::Railway},
        {"Harbour at dawn", {"Coast"}, SubjectKind::Boats},
        {"Standing stones", {"Historic Monuments"}, SubjectKind::StandingStones},
        {"Saxon cross", {"Artwork"}, SubjectKind::Monument},
        {"Bobbin mill", {"Big Industry"}, SubjectKind::Industry},
        {"Market Place", {"Shops and Markets"}, SubjectKind::Town},
        {"Dunes", {"Coast"}, SubjectKind::Water},
        {"Birkerigg common", {"Landscape Views"}, SubjectKind::Fields},
        // No telling word in the title: the topics, in their fixed order.
        {"St Bega's", {"Historic Monuments", "Worship"}, SubjectKind::Church},
        {"Whinscale Pike", {"Distant Views", "Record Breakers"}, SubjectKind::Landscape},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSubject(c.title, c.topics), c.kind) << c.title;
}

TEST_F(PhotoRendererTest, EveryKindPutsItsSubjectInThePicture)
{
    for (int k = 0; k <= static_cast<int>(SubjectKind::Industry); ++k) {
        const auto kind = static_cast<SubjectKind>(k);
        if (kind == SubjectKind::Landscape || kind == SubjectKind::Water)
            continue;
        const QImage with = Render(kind, true), without = Render(kind, false);
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                changed += Differs(with, without, x, y) ? 1 : 0;
        EXPECT_GT(changed, with.width() * with.height() / 100) << SubjectName(kind);
    }
}

// The tower (mood 1: battlements, no spire) stands 89.4 m ahead with its
// front face 85.9 m off, from 11 m to 4 m left of the centre line: columns
// 96 - 11 / 85.9 * 159.8 = 75.5 to 96 - 4 / 85.9 * 159.8 = 88.6. Its top
// (24 m, the eye 3 m above the ground) is at row 51.2 - 21 / 85.9 * 159.8
// = 12.1; the nave's ridge (13 m) at row 51.2 - 10 / 89.4 * 159.8 = 33.2.
TEST_F(PhotoRendererTest, SkyAboveTheNaveIsBrokenOnlyByTheTower)
{
    const QImage with = Render(SubjectKind::Church, true), without = Render(SubjectKind::Church, false);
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

} // namespace
