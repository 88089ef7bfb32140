/*
 * Turns the photographs' keywords into tour panel titles and per-photograph tour bits. Keywords
 * are counted once per photograph under a case-folded key and ranked by how many photographs carry
 * them. The ranked keywords go to the panels in topic order, passing over featured-show panels and
 * the coast panel, which get fixed titles. A second pass over the same keywords ORs each
 * photograph's masks with the masks of the panels its keywords were given.
 */
#include "PhotoTours.h"

#include "RegionText.h"

#include "data/Records.h"
#include "data/TourTopics.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

struct Keyword {
    std::string title; // as first spelt
    std::size_t photographs = 0;
    std::size_t firstSeen = 0;
};

bool IsFeaturedTopic(int topic)
{
    // A featured panel is one whose bits are the show bit alone.
    return TourTopics[topic].maskA == 0 && TourTopics[topic].maskB == ShowViewBit;
}

// The keywords of one photograph as region texts, each once (XMP and IPTC
// often repeat each other), keyed by their folded form.
std::map<std::string, std::string> KeywordsOf(const Photograph& photograph, std::set<std::string>& unusable)
{
    std::map<std::string, std::string> keywords;
    for (const auto& raw : photograph.facts.keywords) {
        const RegionText text = ToRegionText(raw, MostTourTitleBytes);
        // Keywords that do not convert exactly or hold no letter are set aside by their raw
        // spelling and counted as left out.
        if (!text.lossless || !HasLetter(text.text)) {
            unusable.insert(raw);
            continue;
        }
        keywords.emplace(FoldCase(text.text), text.text);
    }
    return keywords;
}

} // namespace

TourPlan PlanTours(const std::vector<Photograph>& photographs)
{
    TourPlan plan;
    plan.panelTitles.assign(TourTopicCount, "");
    plan.maskA.assign(photographs.size(), 0);
    plan.maskB.assign(photographs.size(), 0);

    std::map<std::string, Keyword> counts;
    std::set<std::string> unusable;
    for (std::size_t i = 0; i < photographs.size(); ++i)
        for (const auto& [key, title] : KeywordsOf(photographs[i], unusable)) {
            Keyword& keyword = counts[key];
            // The first photograph to carry a keyword fixes the keyword's spelling as a title and
            // its place among equal counts.
            if (keyword.photographs++ == 0) {
                keyword.title = title;
                keyword.firstSeen = i;
            }
        }
    std::vector<std::pair<std::string, Keyword>> ranked(counts.begin(), counts.end());
    // Most photographs first; equal counts go to the keyword seen on an earlier photograph, and
    // the stable sort keeps folded-key order among keywords first seen on the same photograph.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second.photographs != b.second.photographs ? a.second.photographs > b.second.photographs
                                                            : a.second.firstSeen < b.second.firstSeen;
    });

    std::map<std::string, int> panelOf;
    std::size_t next = 0;
    for (int topic = 0; topic < TourTopicCount; ++topic) {
        if (IsFeaturedTopic(topic)) {
            plan.panelTitles[topic] = TourTopics[topic].title;
            continue;
        }
        if (topic == CoastTopic) {
            plan.panelTitles[topic] = RoundTripTitle;
            continue;
        }
        // Once the keywords run out, the remaining panels stay untitled.
        if (next >= ranked.size())
            continue;
        plan.panelTitles[topic] = ranked[next].second.title;
        panelOf[ranked[next].first] = topic;
        ++next;
    }
    plan.keywordTours = next;
    // Example: 3 unusable keywords, 10 ranked and 7 panels given out leave 3 + 10 - 7 = 6 left
    // out.
    plan.keywordsLeftOut = unusable.size() + ranked.size() - next;

    for (std::size_t i = 0; i < photographs.size(); ++i)
        for (const auto& entry : KeywordsOf(photographs[i], unusable)) {
            const auto panel = panelOf.find(entry.first);
            if (panel == panelOf.end())
                continue;
            plan.maskA[i] |= TourTopics[panel->second].maskA;
            plan.maskB[i] |= TourTopics[panel->second].maskB;
        }
    return plan;
}
