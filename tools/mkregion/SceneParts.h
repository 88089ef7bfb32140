#pragma once
// Colours and small pieces that the subjects' scenes share.
#include "Solids.h"

#include <cstdint>
#include <vector>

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

struct SceneOptions {
    unsigned variant;
    int arches;
};

inline constexpr double Pi = 3.14159265358979323846;

inline const Colour Stone{168, 160, 146};
inline const Colour DarkStone{128, 122, 112};
inline const Colour Slate{84, 90, 100};
inline const Colour Leaves{62, 98, 48};
inline const Colour DarkLeaves{40, 70, 40};
inline const Colour Bark{82, 66, 50};
inline const Colour Lawn{108, 156, 70};
inline const Colour Road{118, 114, 108};
inline const Colour Whitewash{236, 234, 226};
inline const Colour Brick{150, 86, 66};
inline const Colour Grass{96, 134, 64};
inline const Colour Sand{214, 198, 150};
inline const Colour WaterBlue{110, 160, 190};
inline const Colour Timber{96, 72, 52};

void Tree(SolidBuilder& b, double x, double z, double size, const Colour& leaves);
void Conifer(SolidBuilder& b, double x, double z, double size);
void House(SolidBuilder& b, double x, double z, double width, double depth, double height, const Colour& walls,
           const Colour& roof);
// A row of houses along a street line at x, from z0 to z1, fronts facing the
// street.
void HouseRow(SolidBuilder& b, Dice& dice, double x, double z0, double z1, double height);
// A river of the given width flowing towards the camera along x = 0 and
// bending away to the left before it reaches the camera's bank.
void Stream(SolidBuilder& b, double width, double height);
// A stepped base with a tapering shaft: the foot of every cross.
void CrossShaft(SolidBuilder& b, double x, double z, double height);
// A horse standing side-on, its head to the left; a rider when asked.
void Horse(SolidBuilder& b, double x, double z, const Colour& coat, bool rider = false);
void Sheep(SolidBuilder& b, double x, double z);
// A boat on the water: a hull, and a mast and sail when it sails.
void Boat(SolidBuilder& b, double x, double z, const Colour& hull, bool sail);
// Tiered seats under a roof, facing the camera, centred on x.
void Grandstand(SolidBuilder& b, double x, double z, double width);

// An arched bridge across the view, its deck rising by the hump at the
// middle; its piers stand on the ground and its arches spring above it.
struct ArchedBridge {
    int arches;
    double span, rise, pier, springing, deck, hump, depth;
    double Length() const { return arches * span + (arches + 1) * pier; }
    double Top() const { return deck + hump + 1.1; }
};
ArchedBridge RoadBridge(int arches);
ArchedBridge PackhorseArch();
ArchedBridge RailwayViaduct();

// Scenes, one function a kind; SubjectScene.cpp lists them.
// Nothing stands up: the land alone, the water, a road painted on the ground.
void NothingStandingScene(SolidBuilder&, const SceneOptions&);
void FieldsScene(SolidBuilder&, const SceneOptions&);
void MoorScene(SolidBuilder&, const SceneOptions&);
void SheepfoldScene(SolidBuilder&, const SceneOptions&);
void WoodsScene(SolidBuilder&, const SceneOptions&);
void TreeScene(SolidBuilder&, const SceneOptions&);
void StandingStonesScene(SolidBuilder&, const SceneOptions&);
void CairnScene(SolidBuilder&, const SceneOptions&);
void HillFortScene(SolidBuilder&, const SceneOptions&);
void WaterfallScene(SolidBuilder&, const SceneOptions&);
void QuarryScene(SolidBuilder&, const SceneOptions&);
void MonumentScene(SolidBuilder&, const SceneOptions&);
void CrossScene(SolidBuilder&, const SceneOptions&);
void MilestoneScene(SolidBuilder&, const SceneOptions&);

void DunesScene(SolidBuilder&, const SceneOptions&);
void BoatsScene(SolidBuilder&, const SceneOptions&);
void HarbourScene(SolidBuilder&, const SceneOptions&);
void PierScene(SolidBuilder&, const SceneOptions&);
void BoathouseScene(SolidBuilder&, const SceneOptions&);
void ShipyardScene(SolidBuilder&, const SceneOptions&);
void LighthouseScene(SolidBuilder&, const SceneOptions&);
void SeaFrontScene(SolidBuilder&, const SceneOptions&);
void DrownedVillageScene(SolidBuilder&, const SceneOptions&);

void TownScene(SolidBuilder&, const SceneOptions&);
void MarketPlaceScene(SolidBuilder&, const SceneOptions&);
void BusStationScene(SolidBuilder&, const SceneOptions&);
void ChurchTowerScene(SolidBuilder&, const SceneOptions&);
void ChurchSpireScene(SolidBuilder&, const SceneOptions&);
void ChapelScene(SolidBuilder&, const SceneOptions&);
void PrioryRuinsScene(SolidBuilder&, const SceneOptions&);
void BarnScene(SolidBuilder&, const SceneOptions&);
void CastleScene(SolidBuilder&, const SceneOptions&);
void RuinedCastleScene(SolidBuilder&, const SceneOptions&);
void TownWallsScene(SolidBuilder&, const SceneOptions&);
void StatelyHomeScene(SolidBuilder&, const SceneOptions&);
void TowerHouseScene(SolidBuilder&, const SceneOptions&);
void WalledGardenScene(SolidBuilder&, const SceneOptions&);
void IndustryScene(SolidBuilder&, const SceneOptions&);
void WaterMillScene(SolidBuilder&, const SceneOptions&);

void BridgeScene(SolidBuilder&, const SceneOptions&);
void PackhorseBridgeScene(SolidBuilder&, const SceneOptions&);
void ViaductScene(SolidBuilder&, const SceneOptions&);
void RailwayScene(SolidBuilder&, const SceneOptions&);

void ParkScene(SolidBuilder&, const SceneOptions&);
void BandstandScene(SolidBuilder&, const SceneOptions&);
void CricketGroundScene(SolidBuilder&, const SceneOptions&);
void RacecourseScene(SolidBuilder&, const SceneOptions&);
void ShowFieldScene(SolidBuilder&, const SceneOptions&);
