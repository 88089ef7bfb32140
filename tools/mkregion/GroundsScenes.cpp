// Scenes of parks and sports grounds.
#include "SceneParts.h"

#include <cmath>

namespace {

const Colour Mown{96, 160, 66};
const Colour Gravel{200, 188, 156};

// Lawns and paths, flower beds and trees by a river.
void Gardens(SolidBuilder& b, Dice& dice)
{
    b.Patch(-60, -10, 60, 70, Mown, 0.03);
    b.Patch(-1.5, -10, 1.5, 70, Gravel, 0.05);
    b.Patch(-60, 30, 60, 33, Gravel, 0.05);
    static const Colour flowers[] = {{200, 60, 60}, {230, 190, 60}, {170, 90, 170}};
    for (int i = 0; i < 6; ++i) {
        const double x = (i % 3 - 1) * 18 + (i % 3 == 1 ? 8 : 0), z = i < 3 ? 10 : 46;
        b.Patch(x - 5, z, x + 5, z + 5, flowers[i % 3], 0.07);
    }
    b.Patch(-200, 74, 200, 92, {64, 104, 130}, -0.6); // the river
    b.Box(0, 73.5, 120, 0.1, 0.1, {40, 44, 48}, 1.0);
    for (int i = 0; i < 6; ++i)
        Tree(b, dice.Next(-58, 58) + (i % 2 ? 8 : -8), dice.Next(36, 70), dice.Next(12, 17),
             Mix(Leaves, DarkLeaves, dice.Next(0, 1)));
}

// The seats under their roof and the pavilion beside them.
void Stands(SolidBuilder& b, double z)
{
    Grandstand(b, -14, z, 34);
    House(b, 22, z + 4, 14, 9, 5, Whitewash, {120, 60, 50});
    b.Box(22, z - 0.6, 2, 0.3, 1.6, {60, 60, 60}, 8); // the clock
}

} // namespace

void ParkScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    Gardens(b, dice);
}

// An eight-sided bandstand on its plinth in the gardens.
void BandstandScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    Gardens(b, dice);
    b.Prism(0, 10, 5, 1.1, 8, 1, {190, 184, 170});
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * Pi * (i + 0.5) / 8;
        b.Prism(4.5 * std::cos(a), 10 + 4.5 * std::sin(a), 0.12, 3.2, 6, 1, {40, 80, 60}, 1.1);
    }
    b.Prism(0, 10, 5.6, 0.4, 8, 1, {230, 224, 210}, 4.3);
    b.Prism(0, 10, 5.6, 2.6, 8, 0, {40, 90, 70}, 4.7);
}

// The mown outfield, the pitch in the middle with its stumps, the sight
// screen, and the grandstand and pavilion on the far side; the castle
// looks on from its hill behind.
void CricketGroundScene(SolidBuilder& b, const SceneOptions& o)
{
    for (int stripe = 0; stripe < 8; ++stripe)
        b.Patch(-70, stripe * 8, 70, stripe * 8 + 8, Mix(Mown, {126, 180, 84}, stripe % 2 * 0.5), 0.03);
    b.Patch(-1.5, 12, 1.5, 32, {200, 184, 134}, 0.05);
    for (double z : {12.5, 31.5})
        for (double x : {-0.12, 0.0, 0.12})
            b.Box(x, z, 0.05, 0.05, 0.72, Whitewash);
    b.Box(-24, 58, 8, 0.5, 4, Whitewash, 0.5);
    Stands(b, 66);
    for (double x : {-52.0, -42.0, 48.0, 58.0})
        Tree(b, x, 70, 14, Leaves);
    b.MoveOrigin(30, 240);
    CastleScene(b, o);
}

// The white rails of the course across the meadow, horses racing, the
// grandstand and the winning post.
void RacecourseScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    b.Patch(-300, 40, 300, 64, {110, 160, 76}, 0.03);
    for (const double z : {40.0, 64.0}) {
        b.Box(0, z, 600, 0.15, 0.15, Whitewash, 1.1);
        for (double x = -300; x <= 300; x += 6)
            b.Box(x, z, 0.12, 0.12, 1.2, Whitewash);
    }
    b.Prism(12, 39.5, 0.15, 3, 6, 1, Whitewash);
    b.Prism(12, 39.4, 0.5, 0.1, 12, 1, {200, 40, 40}, 3);
    static const Colour coats[] = {{90, 60, 40}, {40, 32, 28}, {140, 100, 60}, {70, 50, 40}};
    for (int i = 0; i < 4; ++i)
        Horse(b, -10 + i * 3.5 + dice.Next(-1, 1), 46 + i * 4, coats[i], true);
    Stands(b, 80);
}

// Marquees and a ring roped off on the show field, flags over them.
void ShowFieldScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 5; ++i) {
        const double x = -50 + i * 24 + dice.Next(-3, 3), z = 70 + dice.Next(-6, 6), width = dice.Next(10, 16);
        b.Box(x, z, width, 8, 2.4, {244, 242, 232});
        b.Roof(x, z, width, 8, 2.4, 2.6, i % 2 ? Colour{244, 242, 232} : Colour{220, 200, 150});
        b.Prism(x, z, 0.07, 7, 6, 1, {60, 60, 60});
        b.Upright({{x, 6}, {x + 1.6, 6.4}, {x, 6.8}}, z - 0.1, i % 2 ? Colour{200, 40, 40} : Colour{40, 80, 170});
    }
    constexpr int Posts = 24;
    for (int i = 0; i < Posts; ++i) {
        const double a = 2 * Pi * i / Posts;
        b.Box(22 * std::cos(a), 34 + 14 * std::sin(a), 0.1, 0.1, 1.0, Whitewash);
    }
    Sheep(b, 2, 32);
    Sheep(b, -3, 36);
    for (int i = 0; i < 6; ++i)
        b.Box(dice.Next(-40, 40), dice.Next(15, 55), 0.5, 0.35, 1.7, {60 + 30.0 * (i % 3), 60, 110});
}
