/*
 * Builds small shared scene pieces (trees, houses, a river, a cross base, animals, boats, a
 * grandstand) out of SolidBuilder's primitive shapes. Each piece places boxes, prisms, blobs and
 * flat polygons at given ground coordinates x and z, with heights measured upwards from the
 * ground. HouseRow is the only piece that varies: it draws its sizes and colours from the Dice it
 * is given, in a fixed order per house, so the same seed gives the same row.
 */
#include "SceneParts.h"

#include <cmath>

void Tree(SolidBuilder& b, double x, double z, double size, const Colour& leaves)
{
    b.Prism(x, z, 0.08 * size, 0.55 * size, 6, 0.7, Bark);
    b.Blob(x, z, 0.42 * size, 0.72 * size, 0.34 * size, leaves);
}

void Conifer(SolidBuilder& b, double x, double z, double size)
{
    b.Prism(x, z, 0.05 * size, 0.2 * size, 5, 0.7, Bark);
    // A topScale of 0 makes the second prism a cone with no top face. Its base at 0.15 * size
    // overlaps the trunk, whose top is at 0.2 * size.
    b.Prism(x, z, 0.22 * size, 0.85 * size, 7, 0, DarkLeaves, 0.15 * size);
}

void House(SolidBuilder& b, double x, double z, double width, double depth, double height, const Colour& walls,
           const Colour& roof)
{
    b.Box(x, z, width, depth, height, walls);
    b.Windows(x, z, width, depth, height);
    b.Roof(x, z, width, depth, height, depth * 0.45, roof);
}

void HouseRow(SolidBuilder& b, Dice& dice, double x, double z0, double z1, double height)
{
    static const Colour walls[] = {{226, 222, 210}, Stone, {170, 104, 78}, {200, 186, 160}, {236, 228, 200}};
    double z = z0;
    // Each house is 9 wide and 6 to 10 deep, and the row steps on until z reaches z1, so the last
    // house may extend past z1. Next(0, 4.99) cast to int gives an index from 0 to 4, covering all
    // five wall colours.
    while (z < z1) {
        const double depth = dice.Next(6, 10), h = height * dice.Next(0.75, 1.2);
        b.Box(x, z + depth / 2, 9, depth, h, walls[static_cast<int>(dice.Next(0, 4.99))]);
        b.Roof(x, z + depth / 2, 9, depth, h, 3, dice.Next(0, 1) < 0.6 ? Slate : Colour{150, 84, 64});
        z += depth;
    }
}

void Stream(SolidBuilder& b, double width, double height)
{
    // The centre line runs straight along x = 0 down to z = -15, then follows x = -0.012 (z +
    // 15)^2 from z = -21 to -99. For example, at z = -99 this gives x = -0.012 * 84^2, about
    // -84.7. Each bank point is offset at right angles to the line through its neighbours; the end
    // points use their single neighbour.
    std::vector<std::pair<double, double>> centre{{0, 400}, {0, 100}, {0, -15}};
    for (double z = -21; z >= -100; z -= 6)
        centre.push_back({-0.012 * (z + 15) * (z + 15), z});
    std::vector<std::pair<double, double>> left, right;
    for (size_t i = 0; i < centre.size(); ++i) {
        const auto& [x0, z0] = centre[i > 0 ? i - 1 : i];
        const auto& [x1, z1] = centre[i + 1 < centre.size() ? i + 1 : i];
        const double length = std::hypot(x1 - x0, z1 - z0);
        const double nx = -(z1 - z0) / length * width / 2, nz = (x1 - x0) / length * width / 2;
        left.push_back({centre[i].first + nx, centre[i].second + nz});
        right.push_back({centre[i].first - nx, centre[i].second - nz});
    }
    for (size_t i = 0; i + 1 < centre.size(); ++i)
        b.GroundPolygon({left[i], right[i], right[i + 1], left[i + 1]}, WaterBlue, height);
}

void CrossShaft(SolidBuilder& b, double x, double z, double height)
{
    // The three steps are 3.2, 2.3 and 1.4 wide, stacked at bases 0, 0.35 and 0.70. The shaft's
    // base of 1.05 is the top of the third step.
    for (int step = 0; step < 3; ++step)
        b.Box(x, z, 3.2 - step * 0.9, 3.2 - step * 0.9, 0.35, DarkStone, step * 0.35);
    b.Prism(x, z, 0.42, height, 4, 0.7, Stone, 1.05);
}

void Horse(SolidBuilder& b, double x, double z, const Colour& coat, bool rider)
{
    b.Box(x, z, 2.0, 0.6, 0.8, coat, 0.9);
    for (double lx : {-0.8, 0.8})
        for (double lz : {-0.2, 0.2})
            b.Box(x + lx, z + lz, 0.14, 0.14, 0.95, coat);
    b.Box(x - 1.05, z, 0.35, 0.35, 0.8, coat, 1.4);     // the neck
    b.Box(x - 1.3, z, 0.6, 0.3, 0.28, coat, 1.95);      // the head
    // The silks sit on the body's top at 0.9 + 0.8 = 1.7. The blob, centred at 2.55 with
    // half-height 0.15, rests on the silks' top at 2.4.
    if (rider) {
        b.Box(x, z, 0.45, 0.4, 0.7, {200, 40, 40}, 1.7); // silks
        b.Blob(x, z, 0.14, 2.55, 0.15, {230, 200, 60});
    }
}

void Sheep(SolidBuilder& b, double x, double z)
{
    b.Blob(x, z, 0.45, 0.6, 0.3, {228, 226, 214});
    b.Box(x - 0.55, z, 0.25, 0.2, 0.25, {40, 38, 36}, 0.55);
}

void Boat(SolidBuilder& b, double x, double z, const Colour& hull, bool sail)
{
    // The hull's base of -0.3 sinks it partly below the water line. Its top at 0.9 is where the
    // gunwale and mast start.
    b.Box(x, z, 7, 2.4, 1.2, hull, -0.3);
    b.Box(x, z, 7.2, 2.5, 0.2, {220, 214, 196}, 0.9); // the gunwale
    if (!sail)
        return;
    b.Box(x, z, 0.25, 0.25, 9, {90, 70, 50}, 0.9);
    b.Upright({{x + 0.2, 1.8}, {x + 4, 1.8}, {x + 0.2, 9.5}}, z - 0.3, {240, 236, 222});
}

void Grandstand(SolidBuilder& b, double x, double z, double width)
{
    static const Colour seats[] = {{46, 84, 140}, {150, 40, 36}};
    // Row r lies 1.2 r back and 0.75 r up, so the six rows step back and upward. The back wall,
    // the posts and the roof's base all stop at or start from 9. For width 24, posts stand at -11,
    // -7, -3, 1, 5 and 9.
    for (int row = 0; row < 6; ++row)
        b.Box(x, z + row * 1.2, width, 1.2, 0.6, seats[row % 2], row * 0.75);
    b.Box(x, z + 7.8, width, 1, 9, {216, 212, 200}); // the back wall
    for (double post = -width / 2 + 1; post <= width / 2; post += width / 6)
        b.Box(x + post, z - 0.3, 0.35, 0.35, 9, {230, 230, 226});
    b.Box(x, z + 3.6, width + 1.5, 9, 0.4, {70, 84, 90}, 9); // the roof
}

// Adds no faces, so the builder's faces stay as they were.
void NothingStandingScene(SolidBuilder&, const SceneOptions&) {}
