// Scenes of the ways across the land: bridges, the viaduct, the railway.
#include "SceneParts.h"

#include <algorithm>
#include <cmath>

namespace {

// The bridge's face towards the camera, bay by bay (an arch with half of
// each pier beside it), the barrels of the arches and the piers' sides.
void BuildArchedBridge(SolidBuilder& b, const ArchedBridge& s, const Colour& c)
{
    // The bridge is centred on x = 0 and z = 0. Its face lies at z = -depth / 2, and the parapet
    // top stands 1.1 above the deck line.
    const double length = s.Length(), front = -s.depth / 2, back = s.depth / 2, parapet = 1.1;
    // cos² is 1 at x = 0 and 0 at x = ±length / 2, so the deck rises by hump at the middle and is
    // level with deck at each end.
    auto deckAt = [&](double x) {
        const double t = std::cos(Pi * x / length);
        return s.deck + s.hump * t * t;
    };
    // A half-ellipse of half-width span / 2 and height rise: a = 0 gives the right springing point
    // (cx + span / 2, springing), and a = π the left.
    auto intrados = [&](double cx, double a) {
        return std::pair{cx + s.span / 2 * std::cos(a), s.springing + s.rise * std::sin(a)};
    };
    constexpr int Steps = 12;
    for (int i = 0; i < s.arches; ++i) {
        // Arch i begins one pier plus i whole bays in from the left end, so arch 0 starts at
        // -length / 2 + pier.
        const double left = -length / 2 + s.pier + i * (s.span + s.pier), right = left + s.span;
        const double cx = (left + right) / 2;
        // Each face runs from the middle of the pier on either side, except that the outer bays
        // reach the bridge's ends and take the end piers whole.
        const double x0 = i == 0 ? -length / 2 : left - s.pier / 2;
        const double x1 = i + 1 == s.arches ? length / 2 : right + s.pier / 2;
        // The outline runs along the parapet top, down to the ground and in to the right
        // springing. It then goes over the intrados from right to left and down again, leaving the
        // arch open.
        std::vector<std::pair<double, double>> face{{x0, -1}};
        for (int k = 0; k <= Steps; ++k) {
            const double x = x0 + (x1 - x0) * k / Steps;
            face.push_back({x, deckAt(x) + parapet});
        }
        face.push_back({x1, -1});
        face.push_back({right, -1});
        for (int k = 0; k <= Steps; ++k)
            face.push_back(intrados(cx, Pi * k / Steps));
        face.push_back({left, -1});
        b.Upright(face, front, c);
        std::vector<std::pair<double, double>> coping;
        for (int k = 0; k <= Steps; ++k) {
            const double x = x0 + (x1 - x0) * k / Steps;
            coping.push_back({x, deckAt(x) + parapet});
        }
        for (int k = Steps; k >= 0; --k) {
            const double x = x0 + (x1 - x0) * k / Steps;
            coping.push_back({x, deckAt(x) + parapet - 0.35});
        }
        // Set 0.05 in front of the face so the darker coping band lies over it.
        b.Upright(coping, front - 0.05, Mix(c, {60, 60, 60}, 0.35));
        // The arch barrel is made of one quadrilateral per intrados step, reaching from the front
        // face to the back.
        for (int k = 0; k < Steps; ++k) {
            const auto [ax, ay] = intrados(cx, Pi * k / Steps);
            const auto [bx, by] = intrados(cx, Pi * (k + 1) / Steps);
            b.Polygon({{ax, ay, front}, {bx, by, front}, {bx, by, back}, {ax, ay, back}},
                      {(ax + bx) / 2 + (ax + bx - 2 * cx) * 0.2, (ay + by) / 2 + 1, 0}, Mix(c, {40, 40, 40}, 0.3));
        }
        // Piers stand only between arches, at the middle of the pier before arch i, and rise 0.5
        // above the springing.
        if (i > 0)
            b.Box(left - s.pier / 2, 0, s.pier, s.depth, s.springing + 0.5, c);
    }
}

void Train(SolidBuilder& b, double x, double z, double base, bool alongView)
{
    // Engine first, then three carriages, along x (side-on) or along z.
    auto box = [&](double along, double width, double length, double height, const Colour& c, double up) {
        // Side-on, the offsets run along x. Along the view they run along z, and width and length
        // change places.
        if (alongView)
            b.Box(x, z + along, width, length, height, c, base + up);
        else
            b.Box(x + along, z, length, width, height, c, base + up);
    };
    box(0, 2.8, 10, 3, {30, 52, 40}, 0.6);
    const double chimney = -4;
    if (alongView)
        b.Prism(x, z + chimney, 0.45, 1.6, 8, 1, {30, 30, 30}, base + 3.6);
    else
        b.Prism(x + chimney, z, 0.45, 1.6, 8, 1, {30, 30, 30}, base + 3.6);
    // The carriages centre at 12, 25 and 38, each 12 long, behind the engine centred at 0.
    for (int k = 0; k < 3; ++k)
        box(12 + k * 13, 2.9, 12, 3.4, {110, 40, 36}, 0.6);
    if (alongView)
        b.Blob(x, z - 5, 2.2, base + 7, 1.6, {220, 220, 220}, 0.7);
    else
        b.Blob(x - 5, z, 2.2, base + 7, 1.6, {220, 220, 220}, 0.7);
}

} // namespace

ArchedBridge RoadBridge(int arches)
{
    // The arch count is clamped to 1 to 9, so any option still gives a bridge.
    return {std::clamp(arches, 1, 9), 12, 5, 3.2, 1.5, 8, 0.5, 5};
}

ArchedBridge PackhorseArch()
{
    return {1, 9, 4.5, 4, 0.3, 2.5, 3.1, 2.6};
}

ArchedBridge RailwayViaduct()
{
    return {9, 11, 5.5, 3, 17, 24, 0, 6};
}

void BridgeScene(SolidBuilder& b, const SceneOptions& o)
{
    const ArchedBridge shape = RoadBridge(o.arches);
    // The river's half-width is the lesser of half the length less one pier and 1.2 spans, and
    // Stream gets twice that.
    const double river = std::min(shape.Length() / 2 - shape.pier, shape.span * 1.2);
    Stream(b, 2 * river, -1.2);
    BuildArchedBridge(b, shape, Stone);
}

// A single high arch over the beck, the track humped over it between low
// parapets.
void PackhorseBridgeScene(SolidBuilder& b, const SceneOptions&)
{
    Stream(b, 6, -0.9);
    BuildArchedBridge(b, PackhorseArch(), {150, 140, 122});
}

// Tall arches striding across the valley, a train on top.
void ViaductScene(SolidBuilder& b, const SceneOptions&)
{
    const ArchedBridge shape = RailwayViaduct();
    Stream(b, 6, -0.6);
    BuildArchedBridge(b, shape, {140, 128, 112});
    // The train stands side-on on the deck, to the left of the middle.
    Train(b, -22, 0, shape.deck, false);
}

void RailwayScene(SolidBuilder& b, const SceneOptions&)
{
    const double track = 2.5;
    // The track bed is 5.2 wide around x = 2.5 and runs from z = -30 to 260. Each rail, 290 long
    // and centred at 115, covers the same stretch.
    b.Patch(track - 2.6, -30, track + 2.6, 260, {112, 104, 96}, 0.06);
    for (double x : {track - 0.75, track + 0.75})
        b.Box(x, 115, 0.15, 290, 0.25, {70, 64, 60}, 0.06);
    House(b, -11, 40, 24, 8, 6, {180, 110, 86}, Slate);
    b.Box(-3, 40, 5, 60, 1, {150, 146, 140});
    // The train runs along the view on the track, from z = 22, at ground level.
    Train(b, track, 22, 0, true);
}
