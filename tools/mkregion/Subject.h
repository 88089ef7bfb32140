#pragma once
// What a photograph shows besides the landscape, chosen from its view's
// title, caption and topics.
#include <optional>
#include <string>
#include <vector>

enum class SubjectKind {
    Landscape, // the land alone, seen from a height
    Fields,    // stone walls and fields
    Moor,      // open heath without walls
    Sheepfold, // a round walled fold
    Road,      // a straight road running away over the land
    Woods,
    Tree,
    StandingStones,
    Cairn,
    HillFort,
    Waterfall,
    Quarry,
    Water, // a lake or the sea, from its shore
    Dunes,
    Boats,
    Harbour,
    Pier,
    Boathouse,
    Shipyard,
    Lighthouse,
    SeaFront,
    DrownedVillage,
    Town,
    MarketPlace,
    BusStation,
    ChurchTower,
    ChurchSpire,
    Chapel,
    PrioryRuins,
    Barn,
    Castle,
    RuinedCastle,
    TownWalls,
    StatelyHome,
    TowerHouse,
    WalledGarden,
    Park,
    Bandstand,
    Bridge,
    PackhorseBridge,
    Viaduct,
    Railway,
    Monument,
    Cross,
    Milestone,
    Industry,
    WaterMill,
    CricketGround,
    Racecourse,
    ShowField,
};
inline constexpr int SubjectKindCount = static_cast<int>(SubjectKind::ShowField) + 1;

struct Subject {
    SubjectKind kind = SubjectKind::Landscape;
    int arches = 3; // of a bridge
    bool operator==(const Subject&) const = default;
};

// The title's words decide the kind (the last telling word, as in "Quarry
// village"), the caption its form (a spire, the number of arches); without a
// telling word the topics decide, in a fixed order.
Subject ChooseSubject(const std::string& title, const std::string& caption, const std::vector<std::string>& topics);

const char* SubjectName(SubjectKind kind);
std::optional<SubjectKind> SubjectByName(const std::string& name);
