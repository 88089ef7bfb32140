/*
 * Keeps the found set as linked lists threaded through FoundSetLinks, one entry per place. The
 * north-south list is in the order the places are visited, and the across list follows the
 * east-west table. Each search marks every view it tests with MatchedBit in CategoryMaskB.
 * FoundListBuilder relinks the visited places, rebuilds the across list over the whole table,
 * stores the ends and bumps FoundSetGeneration. A place belongs to the set when it has either link
 * or is FoundFirst. ApplyCoastOrder then replaces the across links with a fixed ring.
 * AllocateFoundSetLinks must run before any search.
 */
#include "data/FoundSet.h"

#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/AsciiCase.h"
#include "platform/ErrorReport.h"

#include <cstdio>
#include <string_view>

std::vector<FoundLinks> FoundSetLinks;
int FoundFirst = -1;
int FoundLast = -1;
int FoundSetGeneration = 0;
bool TourOrderActive = false;

const CoastOrderList CoastOrder = {5, {23, 17, 11, 2, 0, -1}};

namespace {

FoundLinks& Links(int p)
{
    // There is no bounds test: p must be below the allocated count.
    return FoundSetLinks[static_cast<size_t>(p)];
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed.
void TrimInPlace(std::string& term)
{
    size_t start = 0;
    while (start < term.size() && IsBlank(term[start]))
        ++start;
    size_t end = term.size();
    while (end > start && IsBlank(term[end - 1]))
        --end;
    term = term.substr(start, end - start);
}

// Plain substring test; without case the term is already upper case and
// the text's letters a-z are upper-cased as they are compared.
bool Contains(std::string_view text, std::string_view term, bool caseSensitive)
{
    if (term.size() > text.size())
        return false;
    for (size_t at = 0; at + term.size() <= text.size(); ++at) {
        size_t i = 0;
        // Text "Castle" with term "STL", without case: at position 2 the letters S, T and L match,
        // so it returns true.
        while (i < term.size() && (caseSensitive ? text[at + i] : UpperAscii(text[at + i])) == term[i])
            ++i;
        if (i == term.size())
            return true;
    }
    return false;
}

struct TermGroup {
    std::vector<std::string> terms;

    // The terms in a group are alternatives. The header is tried first, and the caption is never
    // read when titlesOnly is set.
    bool Matches(int view, bool caseSensitive, bool titlesOnly) const
    {
        const std::string_view header = ViewHeaderText(view);
        for (const std::string& term : terms)
            if (Contains(header, term, caseSensitive))
                return true;
        if (titlesOnly)
            return false;
        const std::string_view caption = ViewCaption(view);
        for (const std::string& term : terms)
            if (Contains(caption, term, caseSensitive))
                return true;
        return false;
    }
};

// Appends places to the north-south list as a builder visits them.
class FoundListBuilder {
public:
    // Every visited place loses its old NextFound; a place that is not found loses its PrevFound
    // as well.
    void Add(int p, bool found)
    {
        Links(p).NextFound = -1;
        if (!found) {
            Links(p).PrevFound = -1;
            return;
        }
        // The first found place gets PrevFound -1 and is recognised through first_.
        Links(p).PrevFound = static_cast<std::int16_t>(last_);
        if (last_ == -1)
            first_ = p;
        else
            Links(last_).NextFound = static_cast<std::int16_t>(p);
        last_ = p;
        ++count_;
    }

    // Ends every builder: the across links in west-east order, the ends.
    int Finish()
    {
        int previous = -1;
        // Runs over the whole table, so the across list always matches the new north-south
        // membership.
        for (const EastWestEntry& entry : Tables.EastWestTable) {
            const int p = entry.Place;
            Links(p).NextAcross = -1;
            if (!IsMemberOfList(p)) {
                Links(p).PrevAcross = -1;
                continue;
            }
            Links(p).PrevAcross = static_cast<std::int16_t>(previous);
            if (previous != -1)
                Links(previous).NextAcross = static_cast<std::int16_t>(p);
            previous = p;
        }
        // The generation tells other code that the set has changed.
        ++FoundSetGeneration;
        TourOrderActive = false;
        FoundFirst = first_;
        FoundLast = last_;
        return count_;
    }

private:
    // A set of one place has both links at -1, hence the test against first_.
    bool IsMemberOfList(int p) const { return p == first_ || Links(p).PrevFound != -1 || Links(p).NextFound != -1; }

    int first_ = -1;
    int last_ = -1;
    int count_ = 0;
};

void SetMatched(ViewRecord& view, bool matched)
{
    if (matched)
        view.CategoryMaskB |= MatchedBit;
    else
        view.CategoryMaskB &= ~MatchedBit;
}

template <typename ViewTest>
int SelectEveryView(ViewTest matches)
{
    FoundListBuilder list;
    // Every place is visited and every view is re-marked, so the new set replaces the old one
    // entirely.
    for (int p = 0; p < Tables.PlaceCount; ++p) {
        bool any = false;
        for (int v = PlaceAt(p).FirstView, end = EndOfPlaceViews(p); v < end; ++v) {
            const bool matched = matches(ViewAt(v));
            SetMatched(ViewAt(v), matched);
            any = any || matched;
        }
        list.Add(p, any);
    }
    return list.Finish();
}

} // namespace

void AllocateFoundSetLinks(int placeCount)
{
    // Filled with -1 rather than left as allocated, so that a link read
    // before the first selection never names a place.
    FoundSetLinks.assign(static_cast<size_t>(placeCount), FoundLinks{});
    // Both ends are empty and the generation is reset for the new table.
    FoundFirst = FoundLast = -1;
    FoundSetGeneration = 0;
    TourOrderActive = false;
    AllocateShowSequenceLinks(placeCount);
}

void FreeFoundSetLinks()
{
    FoundSetLinks.clear();
    FoundFirst = FoundLast = -1;
    TourOrderActive = false;
    FreeShowSequenceLinks();
}

int FindText(std::string& t1, std::string& t2, std::string& t3, std::string& t4, bool caseSensitive,
             bool titlesOnly, bool withinSet)
{
    // A within-set search on an empty set returns -1 and leaves the set as it is.
    if (withinSet && FoundLast == -1)
        return -1;
    TermGroup groupA, groupB;
    std::string* terms[] = {&t1, &t2, &t3, &t4};
    size_t longest = 0;
    bool longestInB = false;
    // t1 and t2 form group A, t3 and t4 group B; a view must match both non-empty groups. For
    // example, t1 "castle" and t3 "gate" need both words.
    for (int i = 0; i < 4; ++i) {
        TrimInPlace(*terms[i]);
        std::string term = *terms[i];
        if (term.empty())
            continue;
        if (!caseSensitive)
            term = UpperAscii(term);
        if (term.size() > longest) {
            longest = term.size();
            // With the strict test, the first of two equally long terms decides the group.
            longestInB = i >= 2;
        }
        (i < 2 ? groupA : groupB).terms.push_back(std::move(term));
    }
    if (groupA.terms.empty() && groupB.terms.empty())
        return -1;

    // The group tested first; apart from an empty group A this only
    // changes the order of the tests.
    const bool bFirst = groupA.terms.empty() || (groupA.terms.size() == 2 && groupB.terms.size() == 1) ||
                        (groupA.terms.size() == groupB.terms.size() && longestInB);
    const TermGroup& first = bFirst ? groupB : groupA;
    const TermGroup& second = bFirst ? groupA : groupB;

    auto viewMatches = [&](int v) {
        return first.Matches(v, caseSensitive, titlesOnly) &&
               (second.terms.empty() || second.Matches(v, caseSensitive, titlesOnly));
    };

    FoundListBuilder list;
    auto visit = [&](int p) {
        bool any = false;
        for (int v = PlaceAt(p).FirstView, end = EndOfPlaceViews(p); v < end; ++v) {
            ViewRecord& view = ViewAt(v);
            // Inside the set, views not matched before are not retested and stay unmatched.
            if (withinSet && !(view.CategoryMaskB & MatchedBit))
                continue;
            const bool matched = viewMatches(v);
            SetMatched(view, matched);
            any = any || matched;
        }
        list.Add(p, any);
    };
    if (withinSet) {
        // Walks the old list while the builder rebuilds it.
        for (int p = FoundFirst; p != -1;) {
            const int next = NextFound(p); // read before the place is relinked
            visit(p);
            p = next;
        }
    } else {
        for (int p = 0; p < Tables.PlaceCount; ++p)
            visit(p);
    }
    return list.Finish();
}

int FindYears(int first, int last)
{
    // Both ends are inclusive, but equal ends are rejected: 1900 to 1900 gives -1.
    if (first >= last)
        return -1;
    return SelectEveryView([=](const ViewRecord& view) { return view.Year >= first && view.Year <= last; });
}

int FindCategories(std::uint32_t maskA, std::uint32_t maskB)
{
    if (maskA == 0 && maskB == 0)
        return -1;
    return SelectEveryView([=](const ViewRecord& view) {
        // A view is selected when it shares any bit with either mask.
        return (view.CategoryMaskA & maskA) != 0 || (view.CategoryMaskB & maskB) != 0;
    });
}

void ApplyCoastOrder()
{
    // Does nothing until the links are allocated.
    if (FoundSetLinks.empty())
        return;
    // Starting from the last entry closes a ring: the first coast place's PrevAcross names the
    // last one.
    int a = CoastOrder.Places[CoastOrder.Count - 1];
    for (int i = 0; i < CoastOrder.Count; ++i) {
        const int p = CoastOrder.Places[i];
        // Places beyond this table's count are skipped.
        if (p >= Tables.PlaceCount)
            continue;
        // A place missing from the set is reported, but it is still linked.
        if (!IsInFoundSet(p)) {
            char text[64];
            std::snprintf(text, sizeof text, "List mis-match: place %d not in found set", p);
            ReportError(text);
        }
        Links(p).PrevAcross = static_cast<std::int16_t>(a);
        if (a < Tables.PlaceCount)
            Links(a).NextAcross = static_cast<std::int16_t>(p);
        a = p;
    }
    TourOrderActive = true;
}

bool IsInFoundSet(int p)
{
    // Out-of-range numbers, including every number before allocation, are not in the set.
    if (p < 0 || p >= static_cast<int>(FoundSetLinks.size()))
        return false;
    return PrevFound(p) != -1 || NextFound(p) != -1 || p == FoundFirst;
}

bool FoundSetNonEmpty()
{
    return FoundFirst != -1;
}

int NearestFoundPlace(int x, int y, int radius)
{
    if (FoundFirst == -1)
        return -1;
    // A place at a squared distance of 64,000,000 (8000²) or more is never chosen.
    std::int64_t bestD = 64000000;
    int best = -1;
    for (int p = FoundFirst; p != -1; p = NextFound(p)) {
        const std::int64_t dx = PlaceAt(p).X - x, dy = PlaceAt(p).Y - y;
        const std::int64_t d = dx * dx + dy * dy;
        // The strict test keeps the first of equally near places in list order.
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    // A radius of -1 means no limit; a radius of 5 accepts a place at dx 3 and dy 4, whose squared
    // distance is 25.
    if (radius == -1 || static_cast<std::int64_t>(radius) * radius >= bestD)
        return best;
    return -1;
}
