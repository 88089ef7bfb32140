/*
 * Looks up how the photographer frames each subject kind and which scene function places its
 * solids, using one table indexed by the kind's value. A compile-time check holds the table to
 * SubjectKind's order, so EntryOf can index it directly. Bridges do not keep a fixed framing:
 * FramingOf replaces their top height and half width with those of the ArchedBridge that BridgeOf
 * picks, so the number of arches a caption names changes the frame.
 */
#include "SubjectScene.h"

#include "SceneParts.h"

#include <array>

namespace {

using Scene = void (*)(SolidBuilder&, const SceneOptions&);

// One catalogue row: the kind it serves, its framing, and the function that builds its solids.
struct Entry {
    SubjectKind kind;
    SubjectFraming framing;
    Scene scene;
};

// Short names that keep the catalogue rows readable.
constexpr ShoreWalk None = ShoreWalk::None, Ahead = ShoreWalk::Ahead, Beside = ShoreWalk::Beside;

// One row a kind, in the order of SubjectKind. Framing: eye height, top,
// distance, walk, sea only, stand-off, road width, half width.
constexpr std::array<Entry, SubjectKindCount> Catalogue = {{
    {SubjectKind::Landscape, {40, 0, 0}, NothingStandingScene},
    {SubjectKind::Fields, {14, 0, 30}, FieldsScene},
    {SubjectKind::Moor, {2.5, 0, 12}, MoorScene},
    {SubjectKind::Sheepfold, {3, 0, 12}, SheepfoldScene},
    {SubjectKind::Road, {1.8, 0, 8, None, false, 25, 6}, NothingStandingScene},
    {SubjectKind::Woods, {5, 0, 40}, WoodsScene},
    {SubjectKind::Tree, {2, 23, 30}, TreeScene},
    {SubjectKind::StandingStones, {2.5, 0, 14}, StandingStonesScene},
    {SubjectKind::Cairn, {1.7, 2.4, 11}, CairnScene},
    {SubjectKind::HillFort, {9, 0, 20}, HillFortScene},
    {SubjectKind::Waterfall, {2, 30, 40, None, false, 25, 0, 20}, WaterfallScene},
    {SubjectKind::Quarry, {3, 30, 60, None, false, 25, 0, 50}, QuarryScene},
    {SubjectKind::Water, {6, 0, 0, Ahead}, NothingStandingScene},
    {SubjectKind::Dunes, {3, 0, -45, Ahead, true, 60}, DunesScene},
    {SubjectKind::Boats, {5, 0, 30, Ahead}, BoatsScene},
    {SubjectKind::Harbour, {5, 0, 30, Ahead, true}, HarbourScene},
    {SubjectKind::Pier, {7, 0, 0, Ahead, true, 40}, PierScene},
    {SubjectKind::Boathouse, {3, 0, -4, Ahead, false, 34}, BoathouseScene},
    {SubjectKind::Shipyard, {4, 0, -8, Ahead, true, 50}, ShipyardScene},
    {SubjectKind::Lighthouse, {8, 36, -14, Ahead, true, 25, 0, 16}, LighthouseScene},
    {SubjectKind::SeaFront, {2, 0, 10, Beside, true, 22}, SeaFrontScene},
    {SubjectKind::DrownedVillage, {4, 0, 30, Ahead}, DrownedVillageScene},
    {SubjectKind::Town, {2, 0, 25}, TownScene},
    {SubjectKind::MarketPlace, {2, 0, 12}, MarketPlaceScene},
    {SubjectKind::BusStation, {2, 0, 20}, BusStationScene},
    {SubjectKind::ChurchTower, {3, 25.2, 60}, ChurchTowerScene},
    {SubjectKind::ChurchSpire, {3, 42, 60}, ChurchSpireScene},
    {SubjectKind::Chapel, {2.5, 10.5, 30}, ChapelScene},
    {SubjectKind::PrioryRuins, {3, 16, 40, None, false, 25, 0, 22}, PrioryRuinsScene},
    {SubjectKind::Barn, {2.5, 12, 30, None, false, 25, 0, 20}, BarnScene},
    {SubjectKind::Castle, {3, 27.2, 60, None, false, 25, 0, 34}, CastleScene},
    {SubjectKind::RuinedCastle, {3, 24, 60, None, false, 25, 0, 34}, RuinedCastleScene},
    {SubjectKind::TownWalls, {2, 13, 30}, TownWallsScene},
    {SubjectKind::StatelyHome, {3, 19, 70}, StatelyHomeScene},
    {SubjectKind::TowerHouse, {3, 18.5, 60, None, false, 25, 0, 30}, TowerHouseScene},
    {SubjectKind::WalledGarden, {1.7, 0, 8}, WalledGardenScene},
    {SubjectKind::Park, {2, 0, 10}, ParkScene},
    {SubjectKind::Bandstand, {2, 7.6, 25}, BandstandScene},
    {SubjectKind::Bridge, {3, 0, 45}, BridgeScene},
    {SubjectKind::PackhorseBridge, {2, 0, 25}, PackhorseBridgeScene},
    {SubjectKind::Viaduct, {3, 0, 100}, ViaductScene},
    {SubjectKind::Railway, {3, 0, 25}, RailwayScene},
    {SubjectKind::Monument, {2, 10.9, 14}, MonumentScene},
    {SubjectKind::Cross, {1.6, 7, 8}, CrossScene},
    {SubjectKind::Milestone, {1.6, 0, 7, None, false, 25, 4}, MilestoneScene},
    {SubjectKind::Industry, {3, 44, 70}, IndustryScene},
    {SubjectKind::WaterMill, {2.5, 17, 35, None, false, 25, 0, 16}, WaterMillScene},
    {SubjectKind::CricketGround, {4, 0, 10}, CricketGroundScene},
    {SubjectKind::Racecourse, {3, 0, 10}, RacecourseScene},
    {SubjectKind::ShowField, {3, 0, 15}, ShowFieldScene},
}};

// Evaluated at compile time by the static_assert below. Row k must hold the kind whose value is k,
// so a new kind needs its row at the same position as its enumerator.
constexpr bool InKindOrder()
{
    for (size_t k = 0; k < Catalogue.size(); ++k)
        if (Catalogue[k].kind != static_cast<SubjectKind>(k))
            return false;
    return true;
}
static_assert(InKindOrder(), "one catalogue row a kind, in the order of SubjectKind");

// Indexes by the kind's value, which matches the row because of the check above.
const Entry& EntryOf(SubjectKind kind)
{
    return Catalogue[static_cast<size_t>(kind)];
}

// A bridge is framed whole: its arches are counted in its caption.
ArchedBridge BridgeOf(const Subject& subject)
{
    // The packhorse and viaduct forms are fixed. Any other kind that reaches here is built as a
    // road bridge with the subject's arch count, which is three unless a caption named one.
    switch (subject.kind) {
    case SubjectKind::PackhorseBridge: return PackhorseArch();
    case SubjectKind::Viaduct: return RailwayViaduct();
    default: return RoadBridge(subject.arches);
    }
}

} // namespace

SubjectFraming FramingOf(const Subject& subject)
{
    // Copies the row so that the bridge fields below can be changed without touching the table.
    // For example, Dunes walk Ahead to the sea with a distance of -45, so they stand 45 m on the
    // land before the water's edge.
    SubjectFraming framing = EntryOf(subject.kind).framing;
    if (subject.kind == SubjectKind::Bridge || subject.kind == SubjectKind::PackhorseBridge ||
        subject.kind == SubjectKind::Viaduct) {
        const ArchedBridge bridge = BridgeOf(subject);
        framing.topHeight = bridge.Top();
        // The bridge's whole length must fit the picture with 2 m to spare at each end, and the
        // catalogue's zero top height for bridges is replaced by the bridge's own.
        framing.halfWidth = bridge.Length() / 2 + 2;
    }
    return framing;
}

// Runs the kind's scene function, passing the variant and the subject's arch count as its options.
void BuildSubject(const Subject& subject, unsigned variant, SolidBuilder& builder)
{
    EntryOf(subject.kind).scene(builder, {variant, subject.arches});
}
