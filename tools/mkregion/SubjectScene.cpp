#include "SubjectScene.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Small deterministic numbers for the placing of trees, stones and houses.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    double Next(double low, double high)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_;
};

const Colour Stone{168, 160, 146};
const Colour DarkStone{128, 122, 112};
const Colour Slate{84, 90, 100};
const Colour Leaves{62, 98, 48};
const Colour DarkLeaves{40, 70, 40};
const Colour Bark{82, 66, 50};
const Colour Lawn{108, 156, 70};
const Colour Road{118, 114, 108};

bool HasSpire(unsigned variant)
{
    return variant % 2 == 0;
}

void Tree(SolidBuilder& b, double x, double z, double size, const Colour& leaves)
{
    b.Prism(x, z, 0.08 * size, 0.55 * size, 6, 0.7, Bark);
    b.Blob(x, z, 0.42 * size, 0.72 * size, 0.34 * size, leaves);
}

void Conifer(SolidBuilder& b, double x, double z, double size)
{
    b.Prism(x, z, 0.05 * size, 0.2 * size, 5, 0.7, Bark);
    b.Prism(x, z, 0.22 * size, 0.85 * size, 7, 0, DarkLeaves, 0.15 * size);
}

void House(SolidBuilder& b, double x, double z, double width, double depth, double height, const Colour& walls,
           const Colour& roof)
{
    b.Box(x, z, width, depth, height, walls);
    b.Windows(x, z, width, depth, height);
    b.Roof(x, z, width, depth, height, depth * 0.45, roof);
}

void Church(SolidBuilder& b, unsigned variant)
{
    House(b, 5, 0, 18, 9, 9, Stone, Slate);
    House(b, 17, 0, 7, 7, 7, Stone, Slate);
    b.Box(-7.5, 0, 7, 7, 24, Stone);
    if (HasSpire(variant))
        b.Prism(-7.5, 0, 4.2, 18, 8, 0, Slate, 24);
    else
        b.Battlements(-7.5, 0, 7, 7, 24, Stone);
    b.Upright({{-8.5, 0}, {-6.5, 0}, {-6.5, 3}, {-7.5, 4}, {-8.5, 3}}, -3.6, {50, 40, 34});
    b.Wall(-20, -10, 26, -10, 1.2, 0.6, DarkStone);
    Conifer(b, -17, 6, 11);
    Tree(b, 26, 8, 13, DarkLeaves);
}

void Castle(SolidBuilder& b)
{
    b.Box(0, 12, 16, 16, 26, Stone);
    b.Battlements(0, 12, 16, 16, 26, Stone);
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
    b.Upright({{-2, 0}, {2, 0}, {2, 4}, {0, 6}, {-2, 4}}, -16.1, {40, 34, 30});
}

void StatelyHome(SolidBuilder& b)
{
    const Colour honey{210, 190, 150};
    b.Patch(-70, -60, 70, 0, Lawn);
    House(b, 0, 14, 46, 14, 13, honey, Slate);
    House(b, -30, 18, 14, 18, 10, honey, Slate);
    House(b, 30, 18, 14, 18, 10, honey, Slate);
    for (double x = -6; x <= 6; x += 3)
        b.Prism(x, 6, 0.5, 9, 8, 1, {232, 224, 206});
    b.Roof(0, 5.5, 14, 3, 9, 3, honey);
    b.Patch(-2.5, -60, 2.5, 6.5, {196, 184, 150}, 0.08); // the gravel walk
    for (double x : {-20.0, -8.0, 8.0, 20.0})
        for (double z : {-44.0, -26.0})
            b.Box(x, z, 9, 5, 1.1, DarkLeaves);
    for (double x : {-62.0, 62.0})
        for (double z : {-10.0, 22.0})
            Tree(b, x, z, 18, Leaves);
}

void Town(SolidBuilder& b, unsigned variant)
{
    static const Colour walls[] = {{226, 222, 210}, Stone, {170, 104, 78}, {200, 186, 160}, {236, 228, 200}};
    Dice dice(variant);
    b.Patch(-4.5, -30, 4.5, 140, Road);
    for (int side : {-1, 1}) {
        double z = -20;
        while (z < 130) {
            const double depth = dice.Next(6, 10), height = dice.Next(5.5, 9);
            const double x = side * (4.5 + 4.5);
            b.Box(x, z + depth / 2, 9, depth, height, walls[static_cast<int>(dice.Next(0, 4.99))]);
            b.Roof(x, z + depth / 2, 9, depth, height, 3, dice.Next(0, 1) < 0.6 ? Slate : Colour{150, 84, 64});
            z += depth;
        }
    }
}

void Fields(SolidBuilder& b, unsigned variant)
{
    Dice dice(variant);
    for (int i = 0; i < 5; ++i) {
        const double z = 10 + i * i * 22 + dice.Next(-5, 5);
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

void Woods(SolidBuilder& b, unsigned variant)
{
    Dice dice(variant);
    for (int i = 0; i < 40; ++i) {
        const double x = dice.Next(-120, 120), z = dice.Next(0, 160), size = dice.Next(13, 22);
        if (dice.Next(0, 1) < 0.25)
            Conifer(b, x, z, size * 1.3);
        else
            Tree(b, x, z, size, Mix(Leaves, DarkLeaves, dice.Next(0, 1)));
    }
}

void LoneTree(SolidBuilder& b)
{
    b.Prism(0, 0, 1.1, 12, 7, 0.6, Bark);
    b.Blob(0, 0, 8, 16, 7, Leaves);
    b.Blob(-4, 2, 5, 12, 4, DarkLeaves);
    b.Blob(4, 1, 5, 13, 4, Mix(Leaves, DarkLeaves, 0.5));
    b.Wall(-80, 12, 80, 18, 1.3, 0.8, DarkStone);
}

void Boats(SolidBuilder& b, unsigned variant)
{
    Dice dice(variant);
    for (int i = 0; i < 6; ++i) {
        const double x = dice.Next(-40, 40), z = dice.Next(0, 90);
        const Colour hull = dice.Next(0, 1) < 0.5 ? Colour{40, 60, 110} : Colour{150, 50, 40};
        b.Box(x, z, 10, 3.2, 1.8, hull, -0.4);
        b.Box(x, z, 0.3, 0.3, 11, {90, 70, 50}, 1.4);
        b.Upright({{x + 0.2, 2.2}, {x + 5, 2.2}, {x + 0.2, 11.5}}, z - 0.3, {240, 236, 222});
    }
}

void Bridge(SolidBuilder& b)
{
    b.Patch(-200, -7, 200, 7, {70, 112, 140}, -1.5);
    b.Box(0, 0, 52, 5, 1.6, Stone, 7);
    b.Box(0, -2.3, 52, 0.5, 1.1, DarkStone, 8.6);
    for (double x : {-24.0, -8.0, 8.0, 24.0})
        b.Box(x, 0, 3.2, 6, 8, Stone, -1.5);
    // Between the piers, the masonry above each arch.
    for (double x : {-16.0, 0.0, 16.0}) {
        std::vector<std::pair<double, double>> arch{{x + 6.4, 7.1}, {x - 6.4, 7.1}};
        for (int i = 0; i <= 8; ++i) {
            const double a = 3.14159265358979323846 * i / 8;
            arch.push_back({x - 6.4 * std::cos(a), 1.5 + 4.6 * std::sin(a)});
        }
        b.Upright(arch, -2.9, Stone);
    }
}

void Railway(SolidBuilder& b)
{
    const double track = 2.5;
    b.Patch(track - 2.6, -30, track + 2.6, 260, {112, 104, 96}, 0.06);
    for (double x : {track - 0.75, track + 0.75})
        b.Box(x, 115, 0.15, 290, 0.25, {70, 64, 60}, 0.06);
    House(b, -11, 40, 24, 8, 6, {180, 110, 86}, Slate);
    b.Box(-3, 40, 5, 60, 1, {150, 146, 140});
    // An engine with its chimney ahead and three carriages behind.
    b.Box(track, 22, 2.8, 10, 3, {30, 52, 40}, 0.6);
    b.Prism(track, 18, 0.45, 1.6, 8, 1, {30, 30, 30}, 3.6);
    for (int k = 0; k < 3; ++k)
        b.Box(track, 34 + k * 13, 2.9, 12, 3.4, {110, 40, 36}, 0.6);
    b.Blob(track, 17, 2.2, 7, 1.6, {220, 220, 220}, 0.7);
}

void Monument(SolidBuilder& b)
{
    b.Box(0, 0, 4, 4, 1.5, DarkStone);
    b.Prism(0, 0, 1.3, 8, 4, 0.55, Stone, 1.5);
    b.Prism(0, 0, 0.72, 1.4, 4, 0, Stone, 9.5);
    b.Wall(-40, 25, 40, 25, 1.3, 0.7, DarkStone);
}

void StandingStones(SolidBuilder& b, unsigned variant)
{
    Dice dice(variant);
    constexpr double Pi = 3.14159265358979323846;
    for (int i = 0; i < 11; ++i) {
        const double a = 2 * Pi * i / 11 + dice.Next(-0.1, 0.1);
        b.Prism(12 * std::cos(a), 12 + 9 * std::sin(a), dice.Next(0.6, 0.95), dice.Next(1.8, 3.4), 5,
                dice.Next(0.45, 0.7), Mix(Stone, DarkStone, dice.Next(0, 1)));
    }
}

void Industry(SolidBuilder& b)
{
    const Colour brick{150, 86, 66};
    House(b, -12, 10, 26, 14, 9, brick, Slate);
    House(b, 15, 20, 22, 12, 7, brick, Slate);
    b.Prism(3, 2, 1.8, 38, 10, 0.6, brick);
    b.Prism(26, 24, 1.5, 30, 10, 0.6, brick);
    for (int i = 0; i < 5; ++i)
        b.Blob(3 + i * 4.5, 2 - i * 1.0, 2.5 + i * 0.9, 40 + i * 2.2, 1.8 + i * 0.5, {200, 198, 194}, 0.55);
}

} // namespace

SubjectFraming FramingOf(SubjectKind kind, unsigned variant)
{
    switch (kind) {
    case SubjectKind::Landscape: return {40, 0, 0, false};
    case SubjectKind::Fields: return {14, 0, 30, false};
    case SubjectKind::Woods: return {5, 0, 40, false};
    case SubjectKind::Tree: return {2, 23, 30, false};
    case SubjectKind::Water: return {6, 0, 0, true};
    case SubjectKind::Boats: return {5, 0, 30, true};
    case SubjectKind::Town: return {2, 0, 25, false};
    case SubjectKind::Church: return {3, HasSpire(variant) ? 42 : 25.2, 60, false};
    case SubjectKind::Castle: return {3, 27.2, 60, false};
    case SubjectKind::StatelyHome: return {3, 19, 70, false};
    case SubjectKind::Bridge: return {3, 9.7, 45, false};
    case SubjectKind::Railway: return {3, 0, 25, false};
    case SubjectKind::Monument: return {2, 10.9, 14, false};
    case SubjectKind::StandingStones: return {2.5, 0, 14, false};
    case SubjectKind::Industry: return {3, 44, 70, false};
    }
    return {40, 0, 0, false};
}

void BuildSubject(SubjectKind kind, unsigned variant, SolidBuilder& b)
{
    switch (kind) {
    case SubjectKind::Landscape:
    case SubjectKind::Water: break;
    case SubjectKind::Fields: Fields(b, variant); break;
    case SubjectKind::Woods: Woods(b, variant); break;
    case SubjectKind::Tree: LoneTree(b); break;
    case SubjectKind::Boats: Boats(b, variant); break;
    case SubjectKind::Town: Town(b, variant); break;
    case SubjectKind::Church: Church(b, variant); break;
    case SubjectKind::Castle: Castle(b); break;
    case SubjectKind::StatelyHome: StatelyHome(b); break;
    case SubjectKind::Bridge: Bridge(b); break;
    case SubjectKind::Railway: Railway(b); break;
    case SubjectKind::Monument: Monument(b); break;
    case SubjectKind::StandingStones: StandingStones(b, variant); break;
    case SubjectKind::Industry: Industry(b); break;
    }
}
