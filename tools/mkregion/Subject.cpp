#include "Subject.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

struct WordRule {
    SubjectKind kind;
    std::initializer_list<const char*> words;
};

// Earlier rules win: "Oak woods" are woods, not a tree; "Castle keep" is a
// castle, not a house.
const WordRule TitleRules[] = {
    {SubjectKind::Woods, {"wood", "forest", "coppice"}},
    {SubjectKind::Tree, {"tree", "yew", " ash", "oak", "lone "}},
    {SubjectKind::StandingStones, {"stones", "stone circle"}},
    {SubjectKind::Church, {"church", "chapel", "priory", "abbey", "minster", "font", "kirk"}},
    {SubjectKind::Castle, {"castle", "keep", "fort", "gatehouse", "town walls", "drill hall"}},
    {SubjectKind::Bridge, {"bridge", "viaduct"}},
    {SubjectKind::Railway, {"station", "railway", "train"}},
    {SubjectKind::Boats, {"harbour", "boat", "pier", "landing", "shipyard", "ferry", "quay"}},
    {SubjectKind::Monument, {"cross", "memorial", "milestone", "monument", "cairn", "obelisk", "statue", "lighthouse"}},
    {SubjectKind::Industry, {"mill", "works", "furnace", "quarry", "pans", "tannery", "mine", "kiln", "foundry"}},
    {SubjectKind::StatelyHome, {"garden", "park", "hall"}},
    {SubjectKind::Water, {"lake", "water", "mere", "tarn", "estuary", "sea", "dunes", "beach", "sands", "shore", "bay"}},
    {SubjectKind::Fields, {"wall", "field", "fold", "farm", "common", "moss", "grange", "road"}},
    {SubjectKind::Town, {"street", "market", "town", "village", "square", "arcade", "inn", "hotel", "shop", "exchange",
                         "museum", "school", "house", "rooms", "baths", "auction", "bandstand", "front"}},
};

struct TopicRule {
    const char* topic;
    SubjectKind kind;
};

const TopicRule TopicRules[] = {
    {"Worship", SubjectKind::Church},
    {"Castles", SubjectKind::Castle},
    {"Stately Homes", SubjectKind::StatelyHome},
    {"Gardens and Parks", SubjectKind::StatelyHome},
    {"Big Industry", SubjectKind::Industry},
    {"Old Transport", SubjectKind::Railway},
    {"Transport", SubjectKind::Railway},
    {"Historic Monuments", SubjectKind::Monument},
    {"Police and the Military", SubjectKind::Castle},
    {"Coast", SubjectKind::Water},
    {"Historic Towns", SubjectKind::Town},
    {"Shops and Markets", SubjectKind::Town},
    {"Business Centres", SubjectKind::Town},
    {"Hotels + Restaurants", SubjectKind::Town},
    {"Museums + Exhibitions", SubjectKind::Town},
    {"Artwork", SubjectKind::Town},
    {"Great Artists", SubjectKind::Town},
    {"Sporting Centres", SubjectKind::Fields},
    {"Landscape Views", SubjectKind::Fields},
};

} // namespace

SubjectKind ChooseSubject(const std::string& title, const std::vector<std::string>& topics)
{
    std::string lower = " " + title;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const WordRule& rule : TitleRules)
        for (const char* word : rule.words)
            if (lower.find(word) != std::string::npos)
                return rule.kind;
    for (const TopicRule& rule : TopicRules)
        if (std::find(topics.begin(), topics.end(), rule.topic) != topics.end())
            return rule.kind;
    return SubjectKind::Landscape;
}

const char* SubjectName(SubjectKind kind)
{
    static const char* const names[] = {"landscape", "fields", "woods",    "tree",       "water",
                                        "boats",     "town",   "church",   "castle",     "stately home",
                                        "bridge",    "railway", "monument", "standing stones", "industry"};
    return names[static_cast<int>(kind)];
}
