/*
 * Turns a view's title, caption and topic list into a Subject. Text is split into lower-case words
 * by WordsOf. PhraseEnd matches a phrase's words against them, allowing a plural "s" or "es", and
 * KindFromTitle uses it to pick the kind whose phrase ends furthest into the title. Refined then
 * reads the title and caption words together to switch some kinds to a nearby form and to count a
 * bridge's arches. Names maps each SubjectKind to its label by the enum's value, so its entries
 * must stay in enum order.
 */
#include "Subject.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <iterator>

namespace {

using Words = std::vector<std::string>;

// Lower-case words of letters and digits; an apostrophe is dropped, so that
// "Drovers' inn" reads "drovers inn".
Words WordsOf(const std::string& text)
{
    Words words;
    std::string word;
    // The trailing space ends the last word, so no check is needed after the loop; an empty text
    // gives no words.
    for (const unsigned char c : text + " ") {
        // An apostrophe neither joins nor ends a word: it is skipped, and the letters on either
        // side run together. Any other non-alphanumeric character ends the word in hand, and a run
        // of separators adds nothing.
        if (std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (c != '\'' && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// A word of the text stands for a word of a phrase in the plural too.
bool SameWord(const std::string& text, const std::string& phrase)
{
    // The text word must begin with the phrase word and add at most "s" or "es". "arches" against
    // "arch" leaves "es" and matches; "ruined" against "ruin" leaves "ed" and does not, so Refined
    // lists "ruined" on its own.
    if (text.compare(0, phrase.size(), phrase) != 0)
        return false;
    const std::string rest = text.substr(phrase.size());
    return rest.empty() || rest == "s" || rest == "es";
}

// Where the phrase ends in the words when it occurs (the last occurrence).
std::optional<size_t> PhraseEnd(const Words& words, const std::string& phrase)
{
    const Words parts = WordsOf(phrase);
    std::optional<size_t> end;
    // Every start is tried and a later match overwrites an earlier one. A phrase with more words
    // than the text never matches. In "Castle keep", "keep" matches at 1 and gives an end of 2.
    for (size_t i = 0; i + parts.size() <= words.size(); ++i)
        if (std::equal(words.begin() + static_cast<std::ptrdiff_t>(i),
                       words.begin() + static_cast<std::ptrdiff_t>(i + parts.size()), parts.begin(), SameWord))
            end = i + parts.size();
    return end;
}

// True if any one of the phrases occurs anywhere in the words.
bool HasPhrase(const Words& words, std::initializer_list<const char*> phrases)
{
    return std::any_of(phrases.begin(), phrases.end(), [&](const char* p) { return PhraseEnd(words, p).has_value(); });
}

// A kind and the phrases that name it; a phrase of several words is split by WordsOf when it is
// matched.
struct WordRule {
    SubjectKind kind;
    std::initializer_list<const char*> phrases;
};

// A title names its subject last ("Castle keep", "Quarry village"); a longer
// phrase ending at the same word wins ("Lifeboat house", "Market cross").
const WordRule TitleRules[] = {
    {SubjectKind::Fields, {"wall", "field", "fold", "farm", "grange"}},
    {SubjectKind::Moor, {"moor", "moss", "common", "heath", "bog"}},
    {SubjectKind::Sheepfold, {"sheepfold", "sheep fold"}},
    {SubjectKind::Road, {"road", "lane"}},
    {SubjectKind::Woods, {"wood", "forest", "coppice"}},
    {SubjectKind::Tree, {"tree", "yew", "ash", "oak"}},
    {SubjectKind::StandingStones, {"standing stone", "stone circle", "stone ring"}},
    {SubjectKind::Cairn, {"cairn"}},
    {SubjectKind::HillFort, {"hill fort", "rampart", "earthwork"}},
    {SubjectKind::Waterfall, {"force", "waterfall", "falls", "cascade"}},
    {SubjectKind::Quarry, {"quarry"}},
    {SubjectKind::Water, {"lake", "water", "mere", "tarn", "estuary", "sea", "beach", "sands", "shore", "bay"}},
    {SubjectKind::Dunes, {"dune"}},
    {SubjectKind::Boats, {"boat", "landing", "ferry"}},
    {SubjectKind::Harbour, {"harbour", "quay"}},
    {SubjectKind::Pier, {"pier", "jetty"}},
    {SubjectKind::Boathouse, {"boathouse", "boat house", "lifeboat house"}},
    {SubjectKind::Shipyard, {"shipyard", "slipway"}},
    {SubjectKind::Lighthouse, {"lighthouse"}},
    {SubjectKind::SeaFront, {"sea front", "promenade", "esplanade"}},
    {SubjectKind::DrownedVillage, {"drowned village"}},
    {SubjectKind::Town, {"street", "town", "village", "square", "arcade", "inn", "hotel", "shop", "exchange", "museum",
                         "school", "house", "rooms", "baths", "auction", "almshouse", "cottage", "moot hall",
                         "town hall", "drill hall"}},
    {SubjectKind::MarketPlace, {"market", "market cross"}},
    {SubjectKind::BusStation, {"bus", "bus station"}},
    {SubjectKind::ChurchTower, {"church", "kirk", "minster", "abbey", "priory", "font"}},
    {SubjectKind::ChurchSpire, {"spire", "steeple"}},
    {SubjectKind::Chapel, {"chapel"}},
    {SubjectKind::PrioryRuins, {"ruin"}},
    {SubjectKind::Barn, {"barn"}},
    {SubjectKind::Castle, {"castle", "keep", "gatehouse", "fort"}},
    {SubjectKind::TownWalls, {"town wall"}},
    {SubjectKind::StatelyHome, {"hall", "garden"}},
    {SubjectKind::WalledGarden, {"walled garden"}},
    {SubjectKind::Park, {"park", "riverside garden"}},
    {SubjectKind::Bandstand, {"bandstand"}},
    {SubjectKind::Bridge, {"bridge"}},
    {SubjectKind::PackhorseBridge, {"packhorse bridge"}},
    {SubjectKind::Viaduct, {"viaduct"}},
    {SubjectKind::Railway, {"station", "railway", "train"}},
    {SubjectKind::Monument, {"memorial", "monument", "obelisk", "statue"}},
    {SubjectKind::Cross, {"cross"}},
    {SubjectKind::Milestone, {"milestone"}},
    {SubjectKind::Industry, {"works", "furnace", "pans", "tannery", "mine", "kiln", "foundry", "smelter"}},
    {SubjectKind::WaterMill, {"mill", "leat"}},
    {SubjectKind::CricketGround, {"cricket"}},
    {SubjectKind::Racecourse, {"racecourse", "race course"}},
    {SubjectKind::ShowField, {"show", "fair"}},
};

// The topic is compared by exact string equality with the view's topics, so case and spelling must
// agree.
struct TopicRule {
    const char* topic;
    SubjectKind kind;
};

// Rows are tried in this order, not the order of the view's topics, so a view listing both
// "Castles" and "Worship" becomes a church with tower.
const TopicRule TopicRules[] = {
    {"Worship", SubjectKind::ChurchTower},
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

// Keeps the phrase that ends furthest into the title. At the same end, the phrase with more words
// wins; at equal length, the earlier rule in TitleRules wins, because the test is strict. In
// "Quarry village", "quarry" ends at 1 and "village" at 2, giving Town. In "Lifeboat house",
// "lifeboat house" and "house" both end at 2, and the two-word phrase gives Boathouse.
std::optional<SubjectKind> KindFromTitle(const Words& title)
{
    std::optional<SubjectKind> best;
    size_t bestEnd = 0, bestLength = 0;
    for (const WordRule& rule : TitleRules)
        for (const char* phrase : rule.phrases) {
            const auto end = PhraseEnd(title, phrase);
            const size_t length = WordsOf(phrase).size();
            // Any match ends at 1 or later, so the first match found always beats the starting
            // values.
            if (end && (*end > bestEnd || (*end == bestEnd && length > bestLength))) {
                best = rule.kind;
                bestEnd = *end;
                bestLength = length;
            }
        }
    return best;
}

// "Five arches carry the road": the number before "arch" or "arches".
int ArchesNamed(const Words& words)
{
    // Only spelled-out numbers from one to nine count, so "5 arches" names no number.
    static const char* const numbers[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The search starts at the second word, since an arch word needs a word before it. An arch
    // word after any other word is passed over and the search goes on, so "the old arch, three
    // arches" gives 3.
    for (size_t i = 1; i < words.size(); ++i) {
        if (!SameWord(words[i], "arch"))
            continue;
        if (words[i - 1] == "single")
            return 1;
        for (size_t n = 0; n < std::size(numbers); ++n)
            if (words[i - 1] == numbers[n])
                return static_cast<int>(n) + 1;
    }
    return 0;
}

// The words of title and caption choose among the forms of a kind.
Subject Refined(SubjectKind kind, const Words& words)
{
    // Starts from the given kind with Subject's default of three arches.
    Subject subject{kind};
    switch (kind) {
    case SubjectKind::ChurchTower:
        // The spire test comes first, so a church whose words name both a spire and a chapel
        // becomes ChurchSpire.
        if (HasPhrase(words, {"spire", "steeple"}))
            subject.kind = SubjectKind::ChurchSpire;
        else if (HasPhrase(words, {"chapel", "bell cote", "bellcote"}))
            subject.kind = SubjectKind::Chapel;
        break;
    case SubjectKind::Castle:
        if (HasPhrase(words, {"ruin", "ruined"}))
            subject.kind = SubjectKind::RuinedCastle;
        break;
    case SubjectKind::StatelyHome:
        if (HasPhrase(words, {"tower", "pele"}))
            subject.kind = SubjectKind::TowerHouse;
        break;
    // A single named arch, as in "single arch", also turns a bridge into a packhorse bridge.
    case SubjectKind::Bridge:
        if (HasPhrase(words, {"packhorse"}) || ArchesNamed(words) == 1)
            subject.kind = SubjectKind::PackhorseBridge;
        break;
    default: break;
    }
    // Any kind takes a named arch count, not only bridges; without one, the default of three
    // stays.
    if (const int arches = ArchesNamed(words); arches > 0)
        subject.arches = arches;
    // A packhorse bridge always has one arch: "Packhorse bridge" with "two arches" in its caption
    // first gets 2 and is then set to 1.
    if (subject.kind == SubjectKind::PackhorseBridge)
        subject.arches = 1;
    return subject;
}

// Indexed by SubjectKind's value, so its 50 labels must keep the enum's order; SubjectName and
// SubjectByName both depend on this.
const std::array<const char*, SubjectKindCount> Names = {
    "landscape",  "fields",         "moor",          "sheepfold",   "road",         "woods",
    "tree",       "standing stones", "cairn",        "hill fort",   "waterfall",    "quarry",
    "water",      "dunes",          "boats",         "harbour",     "pier",         "boathouse",
    "shipyard",   "lighthouse",     "sea front",     "drowned village", "town",     "market place",
    "bus station", "church with tower", "church with spire", "chapel", "priory ruins", "barn",
    "castle",     "ruined castle",  "town walls",    "stately home", "hall with tower", "walled garden",
    "park",       "bandstand",      "bridge",        "packhorse bridge", "viaduct", "railway",
    "monument",   "cross",          "milestone",     "industry",    "water mill",   "cricket ground",
    "racecourse", "show field",
};

} // namespace

Subject ChooseSubject(const std::string& title, const std::string& caption, const std::vector<std::string>& topics)
{
    const Words titleWords = WordsOf(title);
    Words allWords = titleWords;
    const Words captionWords = WordsOf(caption);
    allWords.insert(allWords.end(), captionWords.begin(), captionWords.end());
    // Only the title's words choose the kind, but the refinement reads the title and caption
    // together.
    if (const auto kind = KindFromTitle(titleWords))
        return Refined(*kind, allWords);
    // Reached only when no title phrase matched.
    for (const TopicRule& rule : TopicRules)
        if (std::find(topics.begin(), topics.end(), rule.topic) != topics.end())
            return Refined(rule.kind, allWords);
    // With neither a title phrase nor a listed topic, the result is the default Subject: Landscape
    // with three arches, and no refinement.
    return {};
}

// The kind must be a real enumerator, because the index is not checked.
const char* SubjectName(SubjectKind kind)
{
    return Names[static_cast<size_t>(kind)];
}

// A linear search for an exact, case-sensitive label as written in Names; any other text gives no
// kind.
std::optional<SubjectKind> SubjectByName(const std::string& name)
{
    for (size_t k = 0; k < Names.size(); ++k)
        if (name == Names[k])
            return static_cast<SubjectKind>(k);
    return std::nullopt;
}
