#pragma once
// Tours from the photographs' keywords: the keywords most photographs
// carry become the tours, most frequent first, on the tour panels the
// format has (the featured show's panel keeps its own title; the coast's
// panel is the round trip through the format's five coast places). Each
// photograph's view carries the bits of its keywords' tours, so a place
// joins the tours of its photographs.
#include "Photograph.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t MostTourTitleBytes = 40;
inline constexpr const char* RoundTripTitle = "Round trip";

struct TourPlan {
    std::vector<std::string> panelTitles; // one per tour panel, code page; empty for none
    std::vector<std::uint32_t> maskA;     // one per photograph
    std::vector<std::uint32_t> maskB;
    std::size_t keywordTours = 0;         // panels titled by keywords
    std::size_t keywordsLeftOut = 0;      // distinct keywords without a panel or a usable text
};

// The photographs in the order taken (the first spelling of a keyword names its tour).
TourPlan PlanTours(const std::vector<Photograph>& photographs);
