// Scenes by the water. Each stands where its framing puts it: the anchor
// lies its distance beyond the water's edge, so the edge is at z = -distance.
#include "SceneParts.h"

#include <cmath>

namespace {

const Colour Navy{40, 60, 110};
const Colour Red{150, 50, 40};

} // namespace

// Sand hills held by marram grass, the beach and the sea beyond them.
void DunesScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour marram{132, 150, 92};
    for (int i = 0; i < 22; ++i) {
        const double z = dice.Next(-8, 32), x = dice.Next(-0.9, 0.9) * (z + 40);
        const double height = dice.Next(2, 4.5);
        b.Mound(x, z, dice.Next(6, 11), dice.Next(4, 7), height, Mix({232, 216, 168}, {214, 198, 150}, dice.Next(0, 1)));
        for (int t = 0; t < 14; ++t)
            b.Prism(x + dice.Next(-3.5, 3.5), z + dice.Next(-2.5, 2), 0.35, dice.Next(0.7, 1.2), 5, 0, marram,
                    height * dice.Next(0.5, 0.9));
    }
}

// Boats off a timber landing stage.
void BoatsScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    for (int i = 0; i < 6; ++i)
        Boat(b, dice.Next(-40, 40), dice.Next(0, 90), dice.Next(0, 1) < 0.5 ? Navy : Red, true);
    b.Box(-10, -19, 3, 24, 0.3, Timber, 0.8);
    for (double z = -29; z <= -8; z += 5)
        b.Box(-10, z, 3.2, 0.3, 1.6, {70, 56, 44}, -0.8);
}

// Two stone arms round the boats, a light on the end of one.
void HarbourScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour quay{140, 132, 118};
    b.Wall(-44, -32, -44, 36, 4.5, 4, quay);
    b.Wall(-44, 36, -12, 56, 4.5, 4, quay);
    b.Wall(40, -32, 40, 46, 4.5, 4, quay);
    b.Wall(40, 46, 12, 60, 4.5, 4, quay);
    b.Prism(13, 60, 1.2, 5, 10, 0.8, Whitewash, 4.5);
    b.Prism(13, 60, 1.0, 1.2, 10, 0, Red, 9.5);
    for (int i = 0; i < 6; ++i)
        Boat(b, dice.Next(-32, 28), dice.Next(-22, 34), dice.Next(0, 1) < 0.5 ? Navy : Red, i % 3 == 0);
}

// A pier on iron legs running out to sea, a pavilion at its end and a
// paddle steamer alongside.
void PierScene(SolidBuilder& b, const SceneOptions&)
{
    const double x = -14, deck = 6, length = 240;
    b.Box(x, length / 2, 7, length, 0.7, Timber, deck);
    for (double z = 6; z < length; z += 12)
        for (double side : {-2.6, 2.6})
            b.Prism(x + side, z, 0.3, deck + 1, 6, 1, {60, 58, 56}, -1);
    for (double side : {-3.4, 3.4})
        b.Box(x + side, length / 2, 0.15, length, 1.0, Whitewash, deck + 0.7);
    b.Box(x, length - 6, 14, 12, 5, Whitewash, deck + 0.7);
    b.Roof(x, length - 6, 14, 12, deck + 5.7, 3, {70, 110, 96});
    b.Prism(x, length - 6, 1.5, 3, 8, 0, {70, 110, 96}, deck + 8.7);
    // The steamer, its stern to the camera.
    const double sx = x + 10, sz = length - 30;
    b.Box(sx, sz, 5, 36, 2.6, {30, 30, 34}, -0.6);
    b.Box(sx, sz, 4, 18, 2, Whitewash, 2);
    b.Prism(sx, sz - 2, 0.8, 5, 8, 1, {190, 70, 40}, 4);
    for (double side : {-3.1, 3.1})
        b.Box(sx + side, sz, 1.2, 6, 3.5, {30, 30, 34}, 0.2);
}

// A boathouse over the edge of the water, its slipway and rowing boats.
void BoathouseScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    b.Box(-12, 4, 11, 16, 4.5, Stone);
    b.Roof(-12, 4, 11, 16, 4.5, 3.5, Slate);
    b.Upright({{-15.5, 0}, {-8.5, 0}, {-8.5, 3.6}, {-15.5, 3.6}}, -4.05, {70, 56, 44});
    b.Patch(-4, -6, 2, 18, {150, 144, 132}, 0.06);
    for (int i = 0; i < 3; ++i)
        Boat(b, dice.Next(-2, 30), dice.Next(12, 34), i == 0 ? Red : Navy, false);
}

// A schooner's hull on the stocks by the water, half planked, the shed
// beside it and the slip down to the sea.
void ShipyardScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const std::vector<std::pair<double, double>> hull{{-18, 6}, {-15, 1.6}, {14, 1.6}, {19, 7}};
    b.Upright(hull, -1.5, {120, 86, 56});
    b.Upright(hull, 2.5, {120, 86, 56});
    b.Patch(-18, -1.5, 19, 2.5, {150, 120, 90}, 6.3);
    for (double rib = -2; rib <= 15; rib += 2.2)
        b.Box(rib, 0.5, 0.3, 4.2, 2.6, {140, 104, 70}, 6.2 + (rib + 2) * 0.03);
    for (double x = -13; x <= 13; x += 6.5)
        b.Box(x, 0.5, 1.2, 3, 1.7, {70, 60, 50});
    b.Patch(-16, -4, 16, 20, {110, 102, 92}, 0.04);
    House(b, -34, 12, 14, 12, 7, {140, 116, 90}, Slate);
    Boat(b, dice.Next(10, 30), 40, Navy, true);
}

// A white tower banded red, its lantern, gallery and keeper's cottage on a
// rocky knoll of the headland, the sea beyond.
void LighthouseScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const double x = -4, knoll = 3, base = 4.2, top = 3.0, height = 24;
    b.Mound(x + 2, 0, 16, 11, knoll + 0.4, {118, 128, 88});
    auto radius = [&](double h) { return base + (top - base) * h / height; };
    for (int band = 0; band < 6; ++band) {
        const double h0 = band * 4.0, h1 = h0 + 4;
        b.Prism(x, 0, radius(h0), 4, 16, radius(h1) / radius(h0), band % 2 ? Colour{186, 40, 36} : Whitewash,
                knoll + h0);
    }
    b.Prism(x, 0, top + 0.7, 0.5, 16, 1, {40, 40, 44}, knoll + height);
    b.Prism(x, 0, 1.7, 2.6, 12, 1, {252, 240, 170}, knoll + height + 0.5);
    b.Prism(x, 0, 2.1, 1.7, 12, 0, {170, 36, 32}, knoll + height + 3.1);
    b.Box(x + 9, 1, 9, 6, 4, Whitewash, knoll - 0.6);
    b.Roof(x + 9, 1, 9, 6, knoll + 3.4, 2.6, Slate);
    for (int i = 0; i < 9; ++i)
        b.Mound(dice.Next(-30, 30), dice.Next(10, 15), dice.Next(1.5, 3), dice.Next(1, 2), dice.Next(0.8, 1.6),
                {112, 108, 102});
}

// The promenade along the shore: boarding houses on the left, lamps and
// the railing on the right, the beach and the sea below it.
void SeaFrontScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    b.Patch(-5, -12, 21, 400, {204, 198, 184}, 0.06);
    b.Patch(21, -12, 34, 400, Sand, -1.5);
    b.Box(21, 194, 0.12, 412, 0.12, Whitewash, 1.0);
    for (double z = -10; z < 400; z += 4)
        b.Box(21, z, 0.1, 0.1, 1.05, Whitewash);
    for (double z = 0; z < 400; z += 22) {
        b.Prism(19.5, z, 0.12, 4.5, 6, 1, {40, 44, 48});
        b.Blob(19.5, z, 0.35, 4.7, 0.35, {250, 246, 220});
    }
    HouseRow(b, dice, -10, -12, 260, 11);
}

// Broken walls of houses standing out of the water.
void DrownedVillageScene(SolidBuilder& b, const SceneOptions& o)
{
    Dice dice(o.variant);
    const Colour wet{112, 104, 94};
    for (int house = 0; house < 5; ++house) {
        const double x = dice.Next(-34, 30), z = dice.Next(-8, 60), w = dice.Next(6, 10), d = dice.Next(5, 8);
        const double corners[][2] = {{x, z}, {x + w, z}, {x + w, z + d}, {x, z + d}};
        for (int side = 0; side < 4; ++side) {
            if (dice.Next(0, 1) < 0.3)
                continue; // fallen
            const auto& p = corners[side];
            const auto& q = corners[(side + 1) % 4];
            b.Wall(p[0], p[1], q[0], q[1], dice.Next(0.4, 2.2), 0.7, wet);
        }
    }
    b.Upright({{-4, 0}, {3, 0}, {3, 3.5}, {-0.5, 6}, {-4, 3.5}}, 26, wet);
}
