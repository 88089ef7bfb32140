// The grey towns outside the covered area: painted as grey dots with their
// names on the map and the mini map, clear of the places' own marks, and
// only on grey land.
#include "GroundGrid.h"
#include "MapMarks.h"
#include "MapPainter.h"
#include "RegionPlan.h"
#include "Terrain.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace {

// 400 x 300 map pixels, the covered area round the middle, one place in it
// and a grey town on the land to the east of it; the sea far to the west.
RegionPlan SmallPlan()
{
    RegionPlan plan;
    plan.tables.mapWidth = 400;
    plan.tables.mapHeight = 300;
    plan.seed = 3;
    plan.hillHeight = 100;
    plan.coveredArea = {200, 150, 90, 90, 0};
    PlaceDescription place;
    place.name = "Middlefold";
    place.x = 200;
    place.y = 150;
    plan.tables.places.push_back(place);
    plan.extras.push_back({});
    plan.otherTowns.push_back({"Eastby", 330, 200});
    return plan;
}

int Darkness(QRgb p)
{
    return 255 - std::min({qRed(p), qGreen(p), qBlue(p)});
}

TEST(MapMarksTest, GreyTownIsPaintedOnTheMapAndTheMiniMap)
{
    const RegionPlan plan = SmallPlan();
    const Terrain terrain(plan);
    const GroundGrid grid(terrain, plan.tables.mapWidth, plan.tables.mapHeight);
    const PaintedMap painted = PaintMap(plan, terrain, grid);

    // The dot: grey, not the places' flashing yellow.
    const QRgb dot = painted.map.pixel(330, 200);
    EXPECT_LT(std::abs(qRed(dot) - qBlue(dot)), 12);
    EXPECT_GT(Darkness(dot), 60);
    // Its name to the right of it: dark letters at the dot's height.
    int letters = 0;
    for (int x = 338; x < 380; ++x)
        for (int y = 194; y < 206; ++y)
            letters += Darkness(painted.map.pixel(x, y)) > 140 ? 1 : 0;
    EXPECT_GT(letters, 20);
    // On the mini map, map point (330, 200) is pixel (41.3, 20): the dot.
    int ring = 0;
    for (int x = 40; x <= 43; ++x)
        for (int y = 19; y <= 22; ++y)
            ring += Darkness(painted.miniMap.pixel(x, y)) > 120 ? 1 : 0;
    EXPECT_GT(ring, 0);
}

TEST(MapMarksTest, GreyTownOffTheGreyLandIsRefused)
{
    const struct {
        NamedPoint town;
        const char* why;
    } cases[] = {
        {{"Insideby", 230, 160}, "inside the covered area"},
        {{"Seaby", 5, 150}, "in the water"},
    };
    for (const auto& c : cases) {
        RegionPlan plan = SmallPlan();
        plan.otherTowns = {c.town};
        const Terrain terrain(plan);
        try {
            PlaceGreyTowns(plan, terrain, MapPicture::WholeMap(plan));
            ADD_FAILURE() << c.town.name << " was placed";
        } catch (const RegionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.town.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

// A name with no room anywhere round its dot is left out, the dot kept.
TEST(MapMarksTest, NameWithoutRoomIsLeftOut)
{
    RegionPlan plan = SmallPlan();
    plan.otherTowns = {{"A name far too long to stand anywhere on this small map", 330, 200}};
    const Terrain terrain(plan);
    const auto marks = PlaceGreyTowns(plan, terrain, MapPicture::WholeMap(plan));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(marks[0].label.has_value());
    EXPECT_EQ(marks[0].dot, QPointF(330.5, 200.5));
}

class DemoGreyTownsTest : public ::testing::Test {
protected:
    DemoGreyTownsTest() : plan_(ReadRegionPlan(DEMO_REGION_FILE)), terrain_(plan_) {}
    RegionPlan plan_;
    Terrain terrain_;
};

TEST_F(DemoGreyTownsTest, EveryGreyTownIsNamedClearOfThePlacesAndOfEachOther)
{
    const auto marks = PlaceGreyTowns(plan_, terrain_, MapPicture::WholeMap(plan_));
    const std::vector<QRectF> places = PlaceMarks(plan_);
    const QRectF map(0, 0, plan_.tables.mapWidth, plan_.tables.mapHeight);
    for (size_t i = 0; i < marks.size(); ++i) {
        ASSERT_TRUE(marks[i].label) << marks[i].name.toStdString();
        const QRectF label = *marks[i].label;
        EXPECT_TRUE(map.contains(label)) << marks[i].name.toStdString();
        for (const QRectF& place : places)
            EXPECT_FALSE(label.intersects(place)) << marks[i].name.toStdString();
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(marks[j].label->intersects(label)) << marks[i].name.toStdString();
        for (const QPointF& corner : {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()})
            EXPECT_LT(terrain_.Covered(corner.x(), corner.y()), 0) << marks[i].name.toStdString();
    }
    // The mini map names most of them; the others keep their dots.
    const auto mini = PlaceGreyTowns(plan_, terrain_, MapPicture::MiniMap());
    const auto named = std::count_if(mini.begin(), mini.end(), [](const TownMark& m) { return m.label.has_value(); });
    EXPECT_GT(named, static_cast<long>(mini.size() / 2));
}

// Wherever the map window (768 x 512 at 800 x 600, less its scroll bars)
// shows mostly grey land, a grey town stands in it with its name.
TEST_F(DemoGreyTownsTest, EveryMostlyGreyViewOfTheMapShowsAGreyTown)
{
    const auto marks = PlaceGreyTowns(plan_, terrain_, MapPicture::WholeMap(plan_));
    const int width = 740, height = 490, step = 32;
    for (int top = 0; top + height <= plan_.tables.mapHeight; top += height / 2)
        for (int left = 0; left + width <= plan_.tables.mapWidth; left += width / 4) {
            int grey = 0, all = 0;
            for (int y = top + step / 2; y < top + height; y += step)
                for (int x = left + step / 2; x < left + width; x += step, ++all)
                    grey += terrain_.Covered(x, y) <= 0 && terrain_.At(x, y).water == Water::None ? 1 : 0;
            if (grey * 10 < all * 6)
                continue;
            const QRectF view(left, top, width, height);
            const bool shown = std::any_of(marks.begin(), marks.end(), [&](const TownMark& m) {
                return view.contains(m.dot) && m.label && view.contains(*m.label);
            });
            EXPECT_TRUE(shown) << "the view at " << left << ", " << top;
        }
}

} // namespace
