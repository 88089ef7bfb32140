/*
 * Reads a region plan from a JSON file into the region tables plus the builder's own extras.
 * Places and their views are read in file order. View numbers keep running across all places, so
 * each view gets its own picture code, and each place's extras sit at the same index as its table
 * entry. Missing required keys or wrong types raise JSON errors, which are rethrown as RegionError
 * with the file name in front. Unknown or disabled subjects and topics raise RegionError directly.
 */
#include "RegionPlan.h"

#include "data/Records.h"
#include "data/TourTopics.h"

#include <fstream>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

EllipseArea ReadEllipse(const json& j)
{
    // x, y, rx and ry are required; a missing angle reads as 0.
    return {j.at("x").get<double>(), j.at("y").get<double>(), j.at("rx").get<double>(), j.at("ry").get<double>(),
            j.value("angle", 0.0)};
}

SubjectKind ReadSubject(const std::string& name, const std::string& title)
{
    if (const auto kind = SubjectByName(name))
        return *kind;
    throw RegionError("unknown subject \"" + name + "\" in view \"" + title + "\"");
}

// Picture codes run 1000, 1001, ...: c0 c1 c2 c3 give the folder c0\c0c1.
std::string PictureCode(int n)
{
    // View 0 gets "1000" and view 1 gets "1001"; codes keep four digits up to view 8999.
    return std::to_string(1000 + n);
}

ViewDescription ReadView(const json& j, int number, ViewExtras& extras)
{
    ViewDescription view;
    view.title = j.at("title").get<std::string>();
    view.caption = j.at("caption").get<std::string>();
    view.year = static_cast<std::int16_t>(j.at("year").get<int>());
    view.pictureCode = PictureCode(number);
    std::vector<std::string> topics;
    // Each topic must name a known topic that this edition enables; its bits are ORed into the
    // view.
    for (const auto& topic : j.value("topics", json::array())) {
        const std::string name = topic.get<std::string>();
        topics.push_back(name);
        const int n = FindTourTopic(name.c_str());
        if (n < 0)
            throw RegionError("unknown topic \"" + name + "\" in view \"" + view.title + "\"");
        if (!TourTopics[n].enabled)
            throw RegionError("topic \"" + name + "\" is disabled in this edition");
        view.maskA |= TourTopics[n].maskA;
        view.maskB |= TourTopics[n].maskB;
    }
    // "featured" adds the show bit directly, without naming a topic.
    if (j.value("featured", false))
        view.maskB |= ShowViewBit;
    extras.portrait = j.value("portrait", false);
    if (extras.portrait)
        view.maskB |= PortraitBit;
    extras.bearingDegrees = j.value("bearing", 0.0);
    // A subject is first chosen from the title, caption and topics; an explicit "subject" then
    // overrides only its kind.
    extras.subject = ChooseSubject(view.title, view.caption, topics);
    if (j.contains("subject"))
        extras.subject.kind = ReadSubject(j["subject"].get<std::string>(), view.title);
    return view;
}

} // namespace

RegionPlan ReadRegionPlan(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw RegionError("cannot read " + file.string());
    try {
        const json j = json::parse(in);
        RegionPlan plan;
        // Optional keys fall back to these defaults; mapWidth and mapHeight are required.
        plan.tables.headerText = j.value("header", "Region tables");
        plan.tables.separator = j.value("separator", ", ");
        plan.tables.mapWidth = j.at("mapWidth").get<int>();
        plan.tables.mapHeight = j.at("mapHeight").get<int>();
        plan.seed = j.value("seed", 1u);
        plan.extraText = j.value("extraText", "");
        // A null startHere counts as absent.
        if (j.contains("startHere") && !j["startHere"].is_null())
            plan.startHere = j["startHere"].get<std::string>();
        const json& terrain = j.at("terrain");
        plan.coastOffset = terrain.value("coastOffset", 14.0);
        plan.hillHeight = terrain.value("hillHeight", 800.0);
        plan.coveredArea = ReadEllipse(terrain.at("coveredArea"));
        for (const auto& lake : terrain.value("lakes", json::array()))
            plan.lakes.push_back(ReadEllipse(lake));
        for (const auto& town : terrain.value("otherTowns", json::array()))
            plan.otherTowns.push_back({town.at("name").get<std::string>(), town.at("x").get<int>(), town.at("y").get<int>()});
        // These timing defaults apply only when "music" is present; without it, the plan's own
        // values stay.
        if (j.contains("music")) {
            plan.jingleSeconds = j["music"].value("jingleSeconds", 14.0);
            plan.showSeconds = j["music"].value("showSeconds", 75.0);
        }
        int viewNumber = 0;
        for (const auto& p : j.at("places")) {
            PlaceDescription place;
            PlaceExtras extras;
            place.name = p.at("name").get<std::string>();
            place.x = p.at("x").get<int>();
            place.y = p.at("y").get<int>();
            if (p.value("featured", false))
                place.showFlags |= ShowPlaceBit;
            place.noMapDot = p.value("noMapDot", false);
            extras.coast = p.value("coast", false);
            for (const auto& v : p.at("views")) {
                // The extras slot is created first so ReadView can fill it through back().
                extras.views.emplace_back();
                place.views.push_back(ReadView(v, viewNumber++, extras.views.back()));
                // A place is featured when it is flagged itself or when any of its views is
                // featured.
                if (place.views.back().maskB & ShowViewBit)
                    place.showFlags |= ShowPlaceBit;
            }
            plan.tables.places.push_back(place);
            plan.extras.push_back(extras);
        }
        return plan;
    } catch (const json::exception& e) {
        // JSON errors are rethrown with the file's path in front.
        throw RegionError(file.string() + ": " + e.what());
    }
}
