#pragma once
// The topics of the tours: each selects the views whose category masks
// share a bit with the topic's masks. Disabled topics have no views in
// this edition.
#include <cstdint>

struct TourTopic {
    const char* title;       // first line of the panel title
    const char* secondLine;  // second line, or nullptr
    std::uint32_t maskA;
    std::uint32_t maskB;
    bool enabled;
};

inline constexpr int TourTopicCount = 34;
inline constexpr int CoastTopic = 5;
extern const TourTopic TourTopics[TourTopicCount];

// The topic with this title (both lines joined by a space), or -1.
int FindTourTopic(const char* title);
