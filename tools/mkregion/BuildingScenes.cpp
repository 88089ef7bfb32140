// Scenes of buildings: streets and squares, churches, castles, houses and
// works.
#include "SceneParts.h"

#include <cmath>

namespace {

// Shared by TownScene and BusStationScene, so a change here changes both. The Road patch spans x =
// -4.5 to 4.5, with a house row either side at x = -9 and 9.
void Street(SolidBuilder& b, Dice& dice)
{
    b.Patch(-4.5, -30, 4.5, 140, Road);
    HouseRow(b, dice, -9, -20, 130, 7);
    HouseRow(b, dice, 9, -20, 130, 7);
}

// Nave, chancel, porch and west tower, a spire on it or battlements.
void Church(SolidBuilder& b, bool spire)
{
    // Both church scenes use this; only the top of the tower differs.
    House(b, 5, 0, 18, 9, 9, Stone, Slate);
    House(b, 17, 0, 7, 7, 7, Stone, Slate);
    b.Box(-7.5, 0, 7, 7, 24, Stone);
    if (spire)
        b.Prism(-7.5, 0, 4.2, 18, 8, 0, Slate, 24);
    else
        b.Battlements(-7.5, 0, 7, 7, 24, Stone);
    // The door depth of -3.6 lies 0.1 beyond -3.5, half the tower's depth of 7 from its centre at
    // z = 0.
    b.Upright({{-8.5, 0}, {-6.5, 0}, {-6.5, 3}, {-7.5, 4}, {-8.5, 3}}, -3.6, {50, 40, 34});
    b.Wall(-20, -10, 26, -10, 1.2, 0.6, DarkStone);
    Conifer(b, -17, 6, 11);
    Tree(b, 26, 8, 13, DarkLeaves);
}

void Bus(SolidBuilder& b, double x, double z, const Colour& paint)
{
    b.Box(x, z, 2.5, 11, 3, paint, 0.3);
    b.Box(x, z, 2.56, 10, 0.9, {44, 48, 58}, 1.9); // the windows
    // The end panel at z - 5.52 sits just past half the body's length of 11.
    b.Box(x, z - 5.52, 2.1, 0.05, 0.9, {44, 48, 58}, 1.9);
    // Four wheels, one at each combination of ±1.1 across and ±3.5 along from the bus's centre.
    for (double wx : {-1.1, 1.1})
        for (double wz : {-3.5, 3.5})
            b.Prism(x + wx, z + wz, 0.45, 0.25, 8, 1, {20, 20, 20}, 0.2);
}

} // namespace

void TownScene(SolidBuilder& b, const SceneOptions& o)
{
    // Every draw comes from this one Dice, built from o.variant; adding or reordering a draw
    // anywhere in the scene changes the values every later shape receives.
    Dice dice(o.variant);
    Street(b, dice);
}

// Houses round a cobbled square, the market cross in its middle and
// stalls under striped awnings either side of it.
void MarketPlaceScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    b.Patch(-26, -10, 26, 60, {150, 140, 126});
    HouseRow(b, dice, -30, -10, 60, 8);
    HouseRow(b, dice, 30, -10, 60, 8);
    // x runs -25, -16, -7, 2, 11, 20, giving six back buildings centred 4.5 further on, each with
    // its own drawn depth and height.
    for (double x = -25; x < 25; x += 9) {
        const double depth = dice.Next(7, 9);
        b.Box(x + 4.5, 64, 9, depth, dice.Next(7, 10), Mix(Stone, {226, 222, 210}, dice.Next(0, 1)));
    }
    CrossShaft(b, 0, 10, 4.2);
    b.Prism(0, 10, 0.5, 0.8, 8, 0.4, Stone, 5.3);
    static const Colour awnings[] = {{190, 50, 46}, {40, 90, 150}, {220, 170, 40}, {60, 130, 70}};
    for (int i = 0; i < 6; ++i) {
        // i % 3 picks the column: 0 gives -11, 1 gives 11 and 2 gives -19, each jittered by up to
        // 1. The first three stalls stand at z = 14 and the rest at 34.
        const double x = (i % 3 == 1 ? 1 : -1) * (11 + (i % 3 == 2 ? 8 : 0)) + dice.Next(-1, 1);
        const double z = i < 3 ? 14 : 34;
        b.Box(x, z, 4, 2, 0.9, Timber);
        // Truncating a draw between 0 and 3.99 gives 0 to 3, an index into the four awning
        // colours.
        b.Roof(x, z, 4.4, 2.6, 2.2, 0.5, awnings[static_cast<int>(dice.Next(0, 3.99))]);
        for (double px : {-2.0, 2.0})
            b.Box(x + px, z - 1.2, 0.1, 0.1, 2.2, {60, 60, 60});
    }
}

void BusStationScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    Street(b, dice);
    Bus(b, -2, 14, {196, 46, 40});
    Bus(b, 2.2, 40, {40, 110, 70});
    b.Box(-4.4, 30, 1.6, 8, 0.15, {60, 64, 70}, 2.6); // the shelter's roof
    for (double z : {26.5, 33.5})
        b.Box(-4.9, z, 0.12, 0.12, 2.6, {60, 64, 70});
}

void ChurchTowerScene(SolidBuilder& b, const SceneOptions&)
{
    Church(b, false);
}

void ChurchSpireScene(SolidBuilder& b, const SceneOptions&)
{
    Church(b, true);
}

// A plain whitewashed chapel with a bell cote on its gable, no tower.
void ChapelScene(SolidBuilder& b, const SceneOptions&)
{
    const Colour glass{44, 48, 58};
    b.Box(0, 0, 14, 7, 5.5, Whitewash);
    b.Roof(0, 0, 14, 7, 5.5, 3.2, Slate);
    b.Box(-6.6, 0, 1.3, 1.0, 3.4, Whitewash, 5.5);
    b.Roof(-6.6, 0, 1.5, 1.2, 8.9, 0.9, Slate);
    b.Upright({{-7.0, 6.5}, {-6.2, 6.5}, {-6.2, 7.6}, {-6.6, 8.1}, {-7.0, 7.6}}, -0.55, {40, 36, 32});
    // The window depth of -3.56 lies just past -3.5, half the chapel's depth of 7; the door's
    // -5.05 likewise lies just past the porch front at -4.2 - 0.8.
    for (double x : {-4.0, 3.0, 5.5})
        b.Upright({{x - 0.5, 1.6}, {x + 0.5, 1.6}, {x + 0.5, 3.8}, {x, 4.5}, {x - 0.5, 3.8}}, -3.56, glass);
    b.Box(-1, -4.2, 2.6, 1.6, 2.6, Whitewash);
    b.Roof(-1, -4.2, 2.6, 1.6, 2.6, 1.0, Slate);
    b.Upright({{-1.6, 0}, {-0.4, 0}, {-0.4, 1.9}, {-1, 2.3}, {-1.6, 1.9}}, -5.05, {50, 40, 34});
    b.Wall(-16, -9, 16, -9, 0.9, 0.6, Stone);
    Tree(b, 13, 7, 10, DarkLeaves);
}

// The roofless walls of the priory church, their window gaps dark, and the
// broken stump of its tower.
void PrioryRuinsScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour ruin{160, 150, 134}, gap{54, 58, 50};
    const double heights[] = {9, 6.5, 8.5, 5};
    // The four segments run -14 to -7, -7 to 0, 0 to 7 and 7 to 14, matching the span of the wall
    // at z = 10 and meeting the east gable at x = 14.
    for (int i = 0; i < 4; ++i)
        b.Wall(-14 + i * 7, 0, -7 + i * 7, 0, heights[i], 1.2, ruin);
    b.Wall(-14, 10, 14, 10, 7.5, 1.2, ruin);
    b.Wall(14, 0, 14, 10, 12, 1.2, ruin); // the east gable
    // Window gap i spans -12.2 + 7i to -9.6 + 7i, inside wall segment i.
    for (int i = 0; i < 4; ++i)
        b.Upright({{-12.2 + i * 7, 1.5}, {-9.6 + i * 7, 1.5}, {-9.6 + i * 7, 4.5}, {-10.9 + i * 7, 5.6},
                   {-12.2 + i * 7, 4.5}},
                  -0.65, gap);
    b.Box(-19, 5, 7, 7, 12, ruin);
    b.Box(-20.5, 3.5, 4, 4, 3.5, ruin, 12);
    for (int i = 0; i < 10; ++i)
        b.Mound(dice.Next(-24, 20), dice.Next(-6, 14), dice.Next(0.5, 1.2), dice.Next(0.4, 0.8), dice.Next(0.3, 0.6),
                ruin);
}

// A great stone barn, its cart door high in the long wall.
void BarnScene(SolidBuilder& b, const SceneOptions&)
{
    b.Box(0, 0, 34, 11, 6.5, Stone);
    b.Roof(0, 0, 34, 11, 6.5, 5, Slate);
    b.Box(0, -6.5, 8, 2, 6.5, Stone);
    b.Roof(0, -6.5, 8, 2.4, 6.5, 2.5, Slate);
    b.Upright({{-2.5, 0}, {2.5, 0}, {2.5, 4.5}, {0, 5.6}, {-2.5, 4.5}}, -7.55, {60, 46, 34});
    // Four narrow slits at depth -5.55, just past -5.5, half the barn's depth of 11.
    for (double x : {-12.0, -6.5, 6.5, 12.0})
        b.Upright({{x - 0.15, 2.5}, {x + 0.15, 2.5}, {x + 0.15, 4.2}, {x - 0.15, 4.2}}, -5.55, {40, 36, 32});
    b.Wall(-40, -14, 40, -14, 1.3, 0.7, DarkStone);
}

void CastleScene(SolidBuilder& b, const SceneOptions&)
{
    b.Box(0, 12, 16, 16, 26, Stone);
    b.Battlements(0, 12, 16, 16, 26, Stone);
    // The front wall spans x = -30 to 30 at z = -12 and meets the side walls at x = ±30, where the
    // two corner towers stand.
    b.Box(0, -12, 60, 2.5, 9, DarkStone);
    b.Battlements(0, -12, 60, 2.5, 9, DarkStone);
    b.Box(-30, 8, 2.5, 40, 9, DarkStone);
    b.Box(30, 8, 2.5, 40, 9, DarkStone);
    for (double x : {-30.0, 30.0}) {
        b.Prism(x, -12, 4.5, 13, 10, 1, Stone);
        b.Battlements(x, -12, 6, 6, 13, Stone);
    }
    b.Box(0, -13, 10, 6, 12, Stone);
    b.Battlements(0, -13, 10, 6, 12, Stone);
    // The gate depth of -16.1 lies just past the gatehouse front at -13 - 3.
    b.Upright({{-2, 0}, {2, 0}, {2, 4}, {0, 6}, {-2, 4}}, -16.1, {40, 34, 30});
}

// The keep open to the sky, its walls broken to uneven heights, the
// curtain wall fallen in places and grass over the rubble.
void RuinedCastleScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour ruin{150, 142, 128};
    b.Box(-5, 12, 6, 16, 22, ruin);
    b.Box(4, 6, 10, 4, 15, ruin);
    b.Box(6.5, 16, 5, 12, 19, ruin);
    b.Upright({{-1.5, 6}, {1.5, 6}, {1.5, 9}, {0, 10.5}, {-1.5, 9}}, 3.95, {46, 44, 40});
    // Gaps are left between -18 and -12, -4 and 4, and 14 and 22; the rubble mounds below fall
    // between z = -16 and -8, either side of that line.
    const double pieces[][3] = {{-30, -18, 7}, {-12, -4, 5.5}, {4, 14, 8}, {22, 30, 4}};
    for (const auto& p : pieces)
        b.Wall(p[0], -12, p[1], -12, p[2], 2.5, DarkStone);
    b.Wall(-30, -12, -30, 20, 6, 2.5, DarkStone);
    b.Prism(30, -12, 4.5, 9, 10, 1, ruin);
    for (int i = 0; i < 12; ++i)
        b.Mound(dice.Next(-28, 28), dice.Next(-16, -8), dice.Next(0.8, 2), dice.Next(0.6, 1.2), dice.Next(0.5, 1.2),
                Mix(ruin, Grass, 0.5));
}

// A stretch of the town's wall with its watch turret, roofs behind it.
void TownWallsScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    b.Box(-8, 0, 70, 2.2, 7, DarkStone);
    b.Battlements(-8, 0, 70, 2.2, 7, DarkStone);
    b.Prism(10, 0, 3.6, 10, 10, 1, Stone);
    b.Battlements(10, 0, 5.5, 5.5, 10, Stone);
    // x runs from -40 to 23 in steps of 9, giving eight roofs, all within the wall's span of -43
    // to 27; each is slate when its draw is under 0.6 and brick otherwise.
    for (double x = -40; x < 26; x += 9)
        b.Roof(x, 14, 8.6, dice.Next(7, 9), dice.Next(7.5, 9.5), 3, dice.Next(0, 1) < 0.6 ? Slate : Brick);
}

void StatelyHomeScene(SolidBuilder& b, const SceneOptions&)
{
    const Colour honey{210, 190, 150};
    b.Patch(-70, -60, 70, 0, Lawn);
    House(b, 0, 14, 46, 14, 13, honey, Slate);
    House(b, -30, 18, 14, 18, 10, honey, Slate);
    House(b, 30, 18, 14, 18, 10, honey, Slate);
    // Five columns, at x = -6, -3, 0, 3 and 6, stand under a pediment 14 wide.
    for (double x = -6; x <= 6; x += 3)
        b.Prism(x, 6, 0.5, 9, 8, 1, {232, 224, 206});
    b.Roof(0, 5.5, 14, 3, 9, 3, honey);
    b.Patch(-2.5, -60, 2.5, 6.5, {196, 184, 150}, 0.08); // the gravel walk
    // Eight hedge blocks, four across at each of two depths; the four trees below stand at the far
    // corners.
    for (double x : {-20.0, -8.0, 8.0, 20.0})
        for (double z : {-44.0, -26.0})
            b.Box(x, z, 9, 5, 1.1, DarkLeaves);
    for (double x : {-62.0, 62.0})
        for (double z : {-10.0, 22.0})
            Tree(b, x, z, 18, Leaves);
}

// A battlemented pele tower at the heart of a long, steep-roofed house.
void TowerHouseScene(SolidBuilder& b, const SceneOptions&)
{
    const Colour grey{176, 168, 152};
    b.Patch(-50, -50, 50, 0, Lawn);
    b.Box(0, 8, 11, 11, 16, grey);
    b.Battlements(0, 8, 11, 11, 16, grey);
    b.Windows(0, 8, 11, 11, 15);
    // Wings 20 wide centred at ±15.5 reach inward to ±5.5, the tower's own half width, so they
    // meet it.
    for (double x : {-15.5, 15.5}) {
        b.Box(x, 10, 20, 9, 7.5, grey);
        b.Windows(x, 10, 20, 9, 7.5);
        b.Roof(x, 10, 20, 9, 7.5, 5, Slate);
    }
    b.Patch(-2, -50, 2, 2.5, {190, 180, 150}, 0.08);
    for (double x : {-28.0, -14.0, 14.0, 28.0})
        b.Box(x, -20, 8, 4, 1, DarkLeaves);
    Tree(b, -40, 20, 16, Leaves);
    Tree(b, 40, 14, 15, DarkLeaves);
}

// Brick walls round beds, fruit trees trained flat against the back wall
// and a glasshouse leaning on it.
void WalledGardenScene(SolidBuilder& b, const SceneOptions&)
{
    const double back = 34;
    b.Wall(-24, back, 24, back, 4, 0.5, Brick);
    b.Wall(-24, -2, -24, back, 3.5, 0.5, Brick);
    b.Wall(24, -2, 24, back, 3.5, 0.5, Brick);
    b.Patch(-1.2, -4, 1.2, back, {196, 184, 150}, 0.07);
    // Four beds each side, at z = 2, 9, 16 and 23, each spanning x ± 8, so they stay inside the
    // side walls at ±24.
    for (double x : {-14.0, 14.0})
        for (double z = 2; z < back - 8; z += 7)
            b.Patch(x - 8, z, x + 8, z + 4.5, {100, 76, 58}, 0.08);
    // Seven trained trees at x = -20, -13.5, -7, -0.5, 6, 12.5 and 19, set 0.6 in front of the
    // back wall.
    for (double x = -20; x <= 20; x += 6.5)
        b.Blob(x, back - 0.6, 2.4, 2.2, 1.3, Leaves);
    b.Box(12, back - 2.4, 10, 4, 3, {214, 228, 226}, 0);
    b.Roof(12, back - 2.4, 10, 4, 3, 1, {200, 218, 220});
    Tree(b, -30, back + 8, 14, DarkLeaves);
}

void IndustryScene(SolidBuilder& b, const SceneOptions&)
{
    House(b, -12, 10, 26, 14, 9, Brick, Slate);
    House(b, 15, 20, 22, 12, 7, Brick, Slate);
    b.Prism(3, 2, 1.8, 38, 10, 0.6, Brick);
    b.Prism(26, 24, 1.5, 30, 10, 0.6, Brick);
    // Five shapes, each 4.5 further along x, 1 back in z and larger than the one before, starting
    // at the first prism's position (3, 2).
    for (int i = 0; i < 5; ++i)
        b.Blob(3 + i * 4.5, 2 - i * 1.0, 2.5 + i * 0.9, 40 + i * 2.2, 1.8 + i * 0.5, {200, 198, 194}, 0.55);
}

// A stone mill of three floors, its wheel turning in the race that runs
// from the beck.
void WaterMillScene(SolidBuilder& b, const SceneOptions&)
{
    House(b, 0, 8, 20, 10, 11, Stone, Slate);
    const double wx = 7, wz = 2.6, hub = 3.4, radius = 4.2;
    b.Patch(wx - 2, -40, wx + 2.4, wz + 0.5, {60, 96, 116}, 0.05); // the race
    std::vector<std::pair<double, double>> rim;
    // Twenty rim points at even angles round (wx, hub).
    for (int i = 0; i < 20; ++i) {
        const double a = 2 * Pi * i / 20;
        rim.push_back({wx + radius * std::cos(a), hub + radius * std::sin(a)});
    }
    b.Upright(rim, wz, {72, 56, 42}, -0.8);
    // Eight spokes, each a full diameter at angle π i / 8, so their ends fall every 22.5 degrees
    // round the rim.
    for (int i = 0; i < 8; ++i) {
        const double a = Pi * i / 8, c = std::cos(a) * radius, s = std::sin(a) * radius;
        b.Upright({{wx - c - 0.2, hub - s - 0.8}, {wx - c + 0.2, hub - s - 0.8}, {wx + c + 0.2, hub + s - 0.8},
                   {wx + c - 0.2, hub + s - 0.8}},
                  wz - 0.1, {120, 96, 70});
    }
    Tree(b, -16, 4, 12, Leaves);
}
