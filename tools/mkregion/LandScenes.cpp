// Scenes of the open land: fields, moor, trees, stones and monuments, rock.
#include "SceneParts.h"

#include <cmath>

// Drystone walls cross the view at z = 10 + i * i * 22, giving 10, 32, 98, 208 and 362 before
// jitter, so the fields grow deeper with distance. Four more walls run from z 10 out to 400.
void FieldsScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 5; ++i) {
        const double z = 10 + i * i * 22 + dice.Next(-5, 5);
        // Each end of the wall is jittered separately, so the cross walls slant.
        b.Wall(-260, z + dice.Next(-20, 20), 260, z + dice.Next(-20, 20), 1.4, 0.8, DarkStone);
    }
    for (int i = 0; i < 4; ++i) {
        const double x = dice.Next(-90, 90);
        b.Wall(x, 10, x + dice.Next(-60, 60), 400, 1.4, 0.8, DarkStone);
    }
    House(b, dice.Next(-60, 60), 160, 16, 8, 6, {214, 210, 198}, Slate);
    for (int i = 0; i < 3; ++i)
        Tree(b, dice.Next(-120, 120), dice.Next(40, 260), dice.Next(12, 18), Leaves);
}

// Tussocks of rough grass and heather, white tufts of cotton grass, a few
// rocks and grazing ponies; no wall anywhere.
void MoorScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 70; ++i) {
        // x is scaled by z + 20, so tussocks spread in a widening wedge: within ±15.4 at z = 2 and
        // within ±98 at z = 120.
        const double z = dice.Next(2, 120), x = dice.Next(-0.7, 0.7) * (z + 20);
        const Colour tussock = Mix({120, 110, 70}, {96, 70, 78}, dice.Next(0, 1));
        b.Mound(x, z, dice.Next(0.5, 1.2), dice.Next(0.4, 0.9), dice.Next(0.3, 0.6), tussock);
    }
    for (int i = 0; i < 90; ++i) {
        // The cotton-grass tufts use the same kind of wedge, starting slightly behind the origin
        // at z = -6.
        const double z = dice.Next(-6, 50), x = dice.Next(-0.7, 0.7) * (z + 14);
        b.Blob(x, z, 0.09, 0.5, 0.08, {246, 246, 240});
    }
    for (int i = 0; i < 4; ++i)
        b.Mound(dice.Next(-40, 40), dice.Next(20, 90), dice.Next(1, 2.2), dice.Next(0.8, 1.6), dice.Next(0.6, 1.2),
                {130, 128, 122});
    Horse(b, dice.Next(-12, -4), dice.Next(26, 34), {110, 76, 50});
    Horse(b, dice.Next(6, 14), dice.Next(40, 50), {60, 50, 44});
}

// A round fold of drystone wall with its gap, sheep in and about it.
void SheepfoldScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    constexpr int Segments = 20;
    const double radius = 8;
    for (int i = 0; i < Segments; ++i) {
        // Each of the 20 segments spans 18 degrees, so skipping segment 14 opens the gap from 252
        // to 270 degrees.
        if (i == 14)
            continue; // the way in
        // The fold is a circle of radius 8 centred at z = 6, built from straight wall pieces
        // between neighbouring angles.
        const double a0 = 2 * Pi * i / Segments, a1 = 2 * Pi * (i + 1) / Segments;
        b.Wall(radius * std::cos(a0), 6 + radius * std::sin(a0), radius * std::cos(a1), 6 + radius * std::sin(a1), 1.5,
               0.8, DarkStone);
    }
    // Seven sheep are placed inside the fold's area and five more scattered beyond it.
    for (int i = 0; i < 7; ++i)
        Sheep(b, dice.Next(-5, 5), dice.Next(2, 10));
    for (int i = 0; i < 5; ++i)
        Sheep(b, dice.Next(-30, 30), dice.Next(20, 60));
}

void WoodsScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 40; ++i) {
        const double x = dice.Next(-120, 120), z = dice.Next(0, 160), size = dice.Next(13, 22);
        // Draws below 0.25 become conifers, made 1.3 times the drawn size.
        if (dice.Next(0, 1) < 0.25)
            Conifer(b, x, z, size * 1.3);
        else
            Tree(b, x, z, size, Mix(Leaves, DarkLeaves, dice.Next(0, 1)));
    }
}

void TreeScene(SolidBuilder& b, const SceneOptions&)
{
    // A single tree: a tapered seven-sided trunk, three overlapping leaf blobs, and a wall behind
    // it.
    b.Prism(0, 0, 1.1, 12, 7, 0.6, Bark);
    b.Blob(0, 0, 8, 16, 7, Leaves);
    b.Blob(-4, 2, 5, 12, 4, DarkLeaves);
    b.Blob(4, 1, 5, 13, 4, Mix(Leaves, DarkLeaves, 0.5));
    b.Wall(-80, 12, 80, 18, 1.3, 0.8, DarkStone);
}

void StandingStonesScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 11; ++i) {
        // Eleven stones are spaced evenly with a small angle jitter, on an ellipse 12 wide and 9
        // deep centred at z = 12.
        const double a = 2 * Pi * i / 11 + dice.Next(-0.1, 0.1);
        b.Prism(12 * std::cos(a), 12 + 9 * std::sin(a), dice.Next(0.6, 0.95), dice.Next(1.8, 3.4), 5,
                dice.Next(0.45, 0.7), Mix(Stone, DarkStone, dice.Next(0, 1)));
    }
}

// A heap of stones on the top, the land falling away beyond it.
void CairnScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const double base = 1.8, top = 0.5, height = 2.2;
    // The heap tapers from base to top; top / base gives the prism's top as a fraction of its
    // base.
    b.Prism(0, 0, base, height, 9, top / base, {150, 146, 138});
    for (int i = 0; i < 40; ++i) {
        // The radius shrinks linearly with height, so a stone at h = 1.1 sits at 1.8 - 1.3 * 0.5 =
        // 1.15. Angles between Pi and 2 Pi have negative sines, so loose stones lie only on the
        // half with negative z.
        const double h = dice.Next(0.1, height), r = base + (top - base) * h / height, a = dice.Next(Pi, 2 * Pi);
        const double size = dice.Next(0.16, 0.28);
        b.Blob(r * std::cos(a), r * std::sin(a), size, h, size * 0.7, Mix(Stone, DarkStone, dice.Next(0, 1)));
    }
}

// Two rings of grassed earth banks with their ditch, open at the gate.
void HillFortScene(SolidBuilder& b, const SceneOptions&)
{
    constexpr int Segments = 28;
    const Colour turf{128, 160, 84}, ditch{70, 96, 50};
    // The outer ring has radius 54 and banks 5 high; the inner ring has radius 36 and banks 3.8
    // high.
    for (const auto& [radius, height] : {std::pair{54.0, 5.0}, std::pair{36.0, 3.8}}) {
        for (int i = 0; i < Segments; ++i) {
            // Segments 20 and 21 together span about 257 to 283 degrees, the part of the ring with
            // the lowest z.
            if (i == 20 || i == 21)
                continue; // the gate, towards the camera
            const double a0 = 2 * Pi * i / Segments, a1 = 2 * Pi * (i + 1) / Segments;
            // Depth is squashed by 0.8 and the rings are centred at z = 62.
            auto at = [&](double r, double a) { return std::pair{r * std::cos(a), 62 + r * 0.8 * std::sin(a)}; };
            // The low ditch bank runs 7 outside each ring's earth bank.
            const auto [dx0, dz0] = at(radius + 7, a0);
            const auto [dx1, dz1] = at(radius + 7, a1);
            b.Bank(dx0, dz0, dx1, dz1, 0.3, 5, ditch);
            const auto [x0, z0] = at(radius, a0);
            const auto [x1, z1] = at(radius, a1);
            b.Bank(x0, z0, x1, z1, height, 11, turf);
        }
    }
}

// A beck falling white over the lip of a dark crag into its pool, trees
// clinging to the rock and boulders along the beck below.
void WaterfallScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour rock{92, 86, 78}, ledge{70, 66, 60};
    std::vector<std::pair<double, double>> crag{{-34, 0}, {34, 0}};
    // The crag's top edge steps 2.8 across and drops 1.3 per step from the middle. The three
    // middle points are held at 26 so the lip where the water falls is level; the ends sit near
    // 11.4 before jitter.
    for (int i = 12; i >= -12; --i) {
        const double x = i * 2.8, lip = 27 - std::abs(i) * 1.3 + dice.Next(-1.5, 1.5);
        crag.push_back({x, std::abs(i) <= 1 ? 26 : lip});
    }
    b.Upright(crag, 22, rock);
    for (int i = 0; i < 9; ++i) {
        const double x = dice.Next(-28, 28), y = dice.Next(3, 20), w = dice.Next(3, 7);
        b.Upright({{x, y}, {x + w, y + dice.Next(-0.5, 0.5)}, {x + w - 0.5, y + 0.7}, {x + 0.4, y + 0.8}}, 21.9, ledge);
    }
    // Two strips of falling water, paler and wider first, each set at a slightly lower z than the
    // crag face at 22.
    b.Upright({{-1.8, 0.3}, {2.1, 0.3}, {1.3, 26.2}, {-1.1, 26.2}}, 21.7, {236, 240, 242});
    b.Upright({{-0.6, 0.3}, {0.9, 0.3}, {0.5, 26.2}, {-0.2, 26.2}}, 21.6, {196, 212, 222});
    b.GroundPolygon({{-7, 21.5}, {7, 21.5}, {8, 15}, {3, 11}, {-4, 11}, {-8, 15}}, WaterBlue);
    b.Patch(-1.8, -40, 1.8, 12, WaterBlue, 0.04);
    b.Blob(0, 20.5, 4, 1.2, 1.6, {244, 246, 248}, 0.6);
    for (int i = 0; i < 7; ++i) {
        // Trees alternate between the two sides, at least 6 from the centre.
        const double x = (i % 2 ? 1 : -1) * dice.Next(6, 30);
        Tree(b, x, 23, dice.Next(8, 11), i % 3 ? DarkLeaves : Leaves);
    }
    for (int i = 0; i < 10; ++i)
        b.Mound((i % 2 ? 4 : -4) + dice.Next(-8, 8), dice.Next(-16, 18), dice.Next(0.8, 1.8), dice.Next(0.6, 1.2),
                dice.Next(0.5, 1.2), Mix(rock, {130, 124, 112}, dice.Next(0, 1)));
}

// The fellside cut back in benches of blue-grey slate, spoil heaped beside
// them and the track down to the dressing shed.
void QuarryScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour slateFace{124, 134, 142}, spoil{96, 102, 110}, fell{112, 128, 80};
    b.Mound(0, 90, 150, 60, 30, fell);
    for (int bench = 0; bench < 4; ++bench) {
        // Each bench is 6 further back, 6 narrower on each side and 7 higher; bench 3 sits at z =
        // 52 with half-width 18 starting at height 21.
        const double z = 34 + bench * 6, half = 36 - bench * 6, low = bench * 7, high = low + 7.5;
        b.Upright({{-half, low - 1}, {half, low - 1}, {half - 2, high}, {half * 0.4, high + 1}, {-half * 0.5, high + 0.5},
                   {-half + 2, high}},
                  z, Mix(slateFace, {150, 158, 164}, bench * 0.15));
        // The patch at the bench's top height forms the floor of its ledge.
        b.Patch(-half, z, half, z + 6, Mix(spoil, fell, 0.4), high);
    }
    for (int i = 0; i < 4; ++i) {
        const double side = i % 2 ? 1 : -1;
        b.Mound(side * dice.Next(40, 58), dice.Next(14, 30), dice.Next(14, 20), dice.Next(8, 12), dice.Next(7, 12),
                spoil);
    }
    House(b, -14, 12, 9, 5, 3, {150, 146, 140}, Slate);
    b.Patch(-3, -20, 3, 34, {120, 118, 112}, 0.04);
}

void MonumentScene(SolidBuilder& b, const SceneOptions&)
{
    b.Box(0, 0, 4, 4, 1.5, DarkStone);
    // The shaft stands on the 1.5-high plinth and narrows to 0.55 of its base; the pointed cap
    // starts where the shaft ends, at 9.5.
    b.Prism(0, 0, 1.3, 8, 4, 0.55, Stone, 1.5);
    b.Prism(0, 0, 0.72, 1.4, 4, 0, Stone, 9.5);
    b.Wall(-40, 25, 40, 25, 1.3, 0.7, DarkStone);
}

// A carved cross shaft on its steps, its head ringed.
void CrossScene(SolidBuilder& b, const SceneOptions&)
{
    CrossShaft(b, 0, 0, 4.2);
    const double centre = 5.9;
    b.Box(0, 0, 0.55, 0.4, 1.7, Stone, centre - 0.6);  // the upper arm
    b.Box(0, 0, 2.0, 0.4, 0.5, Stone, centre - 0.25); // the side arms
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * Pi * i / 12;
        // Twelve small blocks form the ring of radius 0.62 in the upright plane, centred 5.75 up
        // where the arms cross.
        b.Box(0.62 * std::cos(a), -0.05, 0.3, 0.3, 0.3, Stone, centre - 0.15 + 0.62 * std::sin(a));
    }
    b.Wall(-30, 22, 30, 22, 1.2, 0.7, DarkStone);
}

// A short stone on the verge of the road it measures.
void MilestoneScene(SolidBuilder& b, const SceneOptions&)
{
    const Colour worn{182, 176, 160};
    // The stone stands 2.6 to the side of the origin, with a narrower cap set on its top at 1.0.
    b.Box(2.6, 0, 0.5, 0.32, 1.0, worn);
    b.Prism(2.6, 0, 0.25, 0.22, 8, 0.5, worn, 1.0);
}
