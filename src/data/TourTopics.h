#pragma once
// The topics of the tours: each selects the views whose category masks
// share a bit with the topic's masks. Disabled topics have no views in
// this edition.
#include <cstddef>
#include <cstdint>
#include <string>

struct TourTopic {
    const char* title;       // first line of the panel title
    const char* secondLine;  // second line, or nullptr
    std::uint32_t maskA;
    std::uint32_t maskB;
    bool enabled;
};

inline constexpr int TourTopicCount = 34;
// A data set whose tours are its own titles the panels in this file, one
// line for each panel in order; an empty line leaves its panel out.
inline constexpr const char* TourTitlesFileName = "Tours.txt";
inline constexpr std::size_t MostTourTitleLength = 63;
inline constexpr int CoastTopic = 5;
extern const TourTopic TourTopics[TourTopicCount];

// The topic with this title (both lines joined by a space), or -1.
int FindTourTopic(const char* title);

// What the loaded data set makes of a panel: its title (a line break
// between two lines) and whether it can be chosen. A data set with tour
// titles of its own has exactly the panels it titles; otherwise the
// edition's.
bool DataSetTitlesTours();
std::string TourTopicTitle(int topic);
bool TourTopicEnabled(int topic);
