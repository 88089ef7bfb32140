// Every photograph of the demo region shows what its title and caption say:
// its subject is named by a word of them (or set in the description), no
// word contradicts it, and a subject seen from the shore finds its water.
#include "PhotoRenderer.h"
#include "RegionPlan.h"
#include "Subject.h"
#include "Terrain.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

namespace {

// Each entry is keyed by its subject's name as SubjectName spells it; the test below builds a map
// from name to entry, so a repeated subject would keep only its last entry.
struct SubjectWords {
    const char* subject;
    // A phrase may be several words: Says splits it with WordsOf and needs its words in a row, so
    // "hill fort" matches only "hill" directly followed by "fort". Words compare whole, so "fold"
    // never matches "sheepfold".
    std::vector<std::string> naming;        // a view showing the subject has one of these
    std::vector<std::string> contradicting; // and none of these
};

// What a reader of the caption expects to see. Phrases are whole words.
const SubjectWords Expectations[] = {
    {"landscape", {"summit", "pike", "view", "valley", "fells", "crags"}, {}},
    {"fields", {"field", "fields", "walled", "walls", "farm", "grange"}, {}},
    {"moor", {"moor", "moss", "bog", "common", "heath"}, {"walled", "walls"}},
    {"sheepfold", {"sheepfold", "fold"}, {}},
    {"road", {"road"}, {}},
    {"woods", {"wood", "woods", "forest", "coppiced"}, {}},
    {"tree", {"tree", "yew", "ash", "oak"}, {}},
    {"standing stones", {"stones"}, {}},
    {"cairn", {"cairn"}, {}},
    {"hill fort", {"ramparts", "hill fort"}, {}},
    {"waterfall", {"force", "waterfall", "falls"}, {}},
    {"quarry", {"quarry"}, {"village"}},
    {"water", {"lake", "water", "mere", "tarn", "sea", "estuary", "shore", "bay"}, {}},
    {"dunes", {"dunes"}, {}},
    {"boats", {"boat", "boats", "launches"}, {}},
    {"harbour", {"harbour", "quay"}, {}},
    {"pier", {"pier"}, {}},
    {"boathouse", {"boathouse", "lifeboat"}, {}},
    {"shipyard", {"shipyard", "slips"}, {}},
    {"lighthouse", {"lighthouse"}, {}},
    {"sea front", {"sea front", "promenade"}, {}},
    {"drowned village", {"drowned village"}, {}},
    {"town", {"street", "town", "village", "inn", "hotel", "shops", "exchange", "museum", "school", "house", "rooms",
              "baths", "auction", "arcade", "cottages"},
     {}},
    {"market place", {"market"}, {}},
    {"bus station", {"bus station", "buses"}, {}},
    {"church with tower", {"church", "tower", "font"}, {"spire", "steeple", "chapel", "bell cote"}},
    {"church with spire", {"spire", "steeple"}, {"tower"}},
    {"chapel", {"chapel", "bell cote"}, {"spire", "tower"}},
    {"priory ruins", {"ruins"}, {}},
    {"barn", {"barn"}, {}},
    {"castle", {"castle", "keep", "fort", "gatehouse"}, {"ruined", "ruins", "ramparts"}},
    {"ruined castle", {"ruined", "ruins"}, {}},
    {"town walls", {"town walls"}, {}},
    {"stately home", {"hall", "house", "gardens"}, {"pele", "riverside", "walled garden", "moot hall"}},
    {"hall with tower", {"pele tower"}, {}},
    {"walled garden", {"walled garden"}, {}},
    {"park", {"gardens", "park"}, {}},
    {"bandstand", {"bandstand"}, {}},
    {"bridge", {"bridge"}, {"packhorse", "viaduct", "single arch"}},
    {"packhorse bridge", {"packhorse"}, {}},
    {"viaduct", {"viaduct"}, {}},
    {"railway", {"railway", "station", "train", "trains"}, {"bus station", "buses"}},
    {"monument", {"memorial", "monument", "obelisk"}, {"cross", "milestone", "lighthouse", "cairn", "stones"}},
    {"cross", {"cross"}, {}},
    {"milestone", {"milestone"}, {}},
    {"industry", {"works", "furnace", "chimneys", "pans", "tannery", "tanned"}, {"wheels", "leat", "quarry"}},
    {"water mill", {"mill", "mills", "leat"}, {"chimneys"}},
    {"cricket ground", {"cricket"}, {}},
    {"racecourse", {"racecourse", "races"}, {}},
    {"show field", {"show"}, {}},
};

using Words = std::vector<std::string>;

// Letters and digits are lowercased into the current word, and any other character ends it, except
// an apostrophe, which is dropped without splitting. For example, "Friar's Mill-race" gives
// "friars", "mill", "race".
Words WordsOf(const std::string& text)
{
    // Starting with one empty word keeps back() valid. A new word opens only after a non-empty
    // one, so runs of separators leave no empty words, and the last one, if empty, is popped.
    Words words(1);
    for (const unsigned char c : text) {
        if (std::isalnum(c))
            words.back() += static_cast<char>(std::tolower(c));
        else if (c != '\'' && !words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// std::search looks for the phrase's words as a consecutive run anywhere in the view's words.
bool Says(const Words& words, const std::string& phrase)
{
    const Words parts = WordsOf(phrase);
    return std::search(words.begin(), words.end(), parts.begin(), parts.end()) != words.end();
}

bool SaysAny(const Words& words, const std::vector<std::string>& phrases)
{
    return std::any_of(phrases.begin(), phrases.end(), [&](const std::string& p) { return Says(words, p); });
}

// "Five arches carry the road": five, or 0 when no number is named.
int ArchesSaid(const Words& words)
{
    // The index into this list plus one is the count. With "five arches", words[i - 1] is "five"
    // at n = 4, which returns 5.
    const Words numbers = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The scan starts at 1 so words[i - 1] exists. The first "arch" or "arches" preceded by a
    // number word decides, and one with no number before it lets the scan go on.
    for (size_t i = 1; i < words.size(); ++i)
        if (words[i] == "arches" || words[i] == "arch")
            for (size_t n = 0; n < numbers.size(); ++n)
                if (words[i - 1] == numbers[n])
                    return static_cast<int>(n) + 1;
    return 0;
}

// There is one entry for every view of every place, in the plan's order.
struct DemoView {
    std::string label; // place, title
    Words words;       // of title and caption
    bool subjectSet;   // named in the description
    Camera camera;     // as the builder points it
};

class DemoSubjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The plan is read once for the whole suite and kept behind static pointers that
        // TearDownTestSuite frees. The raw JSON is parsed as well, only to see whether each view's
        // entry has a "subject" key.
        plan_ = new RegionPlan(ReadRegionPlan(DEMO_REGION_FILE));
        std::ifstream in(DEMO_REGION_FILE);
        const nlohmann::json description = nlohmann::json::parse(in);
        views_ = new std::vector<DemoView>;
        // The indices p and v address the plan's places, its extras and the JSON's "places" array
        // in parallel, so all three must list places and views in the same order.
        for (size_t p = 0; p < plan_->tables.places.size(); ++p) {
            const PlaceDescription& place = plan_->tables.places[p];
            for (size_t v = 0; v < place.views.size(); ++v) {
                const ViewExtras& extras = plan_->extras[p].views[v];
                DemoView view;
                view.label = place.name + ", " + place.views[v].title;
                view.words = WordsOf(place.views[v].title + " " + place.views[v].caption);
                view.subjectSet = description["places"][p]["views"][v].contains("subject");
                // Adding 0.5 stands the camera in the middle of the place's map cell.
                view.camera.x = place.x + 0.5;
                view.camera.y = place.y + 0.5;
                view.camera.bearingDegrees = extras.bearingDegrees;
                // Portrait views get a 400 x 600 picture and the others 768 x 512, the sizes the
                // photograph is rendered at.
                view.camera.width = extras.portrait ? 400 : 768;
                view.camera.height = extras.portrait ? 600 : 512;
                view.camera.subject = extras.subject;
                views_->push_back(view);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete views_;
        delete plan_;
    }

    static RegionPlan* plan_;
    static std::vector<DemoView>* views_;
};

RegionPlan* DemoSubjectTest::plan_ = nullptr;
std::vector<DemoView>* DemoSubjectTest::views_ = nullptr;

// Every kind from 0 to SubjectKindCount - 1 must have an entry. Otherwise the at() in the next
// test throws, and this test names the missing kind.
TEST_F(DemoSubjectTest, EverySubjectHasItsExpectations)
{
    std::set<std::string> listed;
    for (const SubjectWords& e : Expectations)
        listed.insert(e.subject);
    for (int k = 0; k < SubjectKindCount; ++k)
        EXPECT_TRUE(listed.count(SubjectName(static_cast<SubjectKind>(k)))) << SubjectName(static_cast<SubjectKind>(k));
}

TEST_F(DemoSubjectTest, EverySubjectIsNamedByItsWordsAndNoneContradictsIt)
{
    std::map<std::string, const SubjectWords*> expectations;
    for (const SubjectWords& e : Expectations)
        expectations[e.subject] = &e;
    // The lower bound keeps a plan that loads with few or no views from passing the loop below
    // unchecked.
    ASSERT_GE(views_->size(), 200u);
    for (const DemoView& view : *views_) {
        const std::string subject = SubjectName(view.camera.subject.kind);
        const SubjectWords& expected = *expectations.at(subject);
        // A subject set in the description need not be named by the words, but contradicting words
        // are still refused. For example, a bridge view whose caption says "packhorse" fails.
        if (!view.subjectSet) {
            EXPECT_TRUE(SaysAny(view.words, expected.naming)) << view.label << ": nothing names " << subject;
        }
        EXPECT_FALSE(SaysAny(view.words, expected.contradicting)) << view.label << ": the words contradict " << subject;
        // A stated count of arches must equal the subject's own arches for every kind but Viaduct.
        // For example, "three arches" on a bridge requires arches == 3.
        const int arches = ArchesSaid(view.words);
        if (arches > 0 && view.camera.subject.kind != SubjectKind::Viaduct) {
            EXPECT_EQ(view.camera.subject.arches, arches) << view.label;
        }
    }
}

TEST_F(DemoSubjectTest, SubjectsSeenFromTheShoreFindTheirWater)
{
    // The terrain built from the plan lets PhotographedSubject look along the camera's bearing.
    // Its whole result must equal the subject the builder stored, so a shore view whose water
    // isn't found along that bearing fails.
    const Terrain terrain(*plan_);
    for (const DemoView& view : *views_)
        EXPECT_EQ(PhotographedSubject(terrain, view.camera), view.camera.subject)
            << view.label << ": no water along bearing " << view.camera.bearingDegrees;
}

} // namespace
