/*
 * Defines the edition's tour topics and answers title and enabled queries for a panel, using the
 * loaded data set's TourTitles instead when there are any. FindTourTopic matches the two title
 * lines joined by a space, while TourTopicTitle joins them with a line break.
 */
#include "data/TourTopics.h"

#include "data/Tables.h"

#include <string>

namespace {
constexpr std::uint32_t Bit(int n)
{
    // n must be 0 to 31 for a 32-bit shift.
    return 1u << n;
}
} // namespace

// The index in this table is the topic number, so CoastTopic (5) must stay on the "Coast" entry;
// each topic sets bits in maskA, maskB or both.
const TourTopic TourTopics[TourTopicCount] = {
    {"Artwork", nullptr, Bit(2), 0, true},
    {"Divezaviv Izazoda", nullptr, 0, Bit(5), true},
    {"Big Industry", nullptr, Bit(4), 0, true},
    {"Business Centres", nullptr, Bit(3), 0, true},
    {"Castles", nullptr, Bit(5), 0, true},
    {"Coast", nullptr, Bit(6), 0, true},
    {"Crime and Punishment", nullptr, Bit(19), 0, false},
    {"Distant Views", nullptr, Bit(7), 0, true},
    {"Famous Sights", nullptr, Bit(16), 0, true},
    {"Festivals", nullptr, Bit(9), 0, false},
    {"Film, TV and Press", nullptr, Bit(21), 0, false},
    {"Gardens and Parks", nullptr, Bit(11), 0, true},
    {"Government", nullptr, Bit(10), 0, false},
    {"Great Artists", nullptr, Bit(0), 0, true},
    {"Historic Monuments", nullptr, Bit(14), 0, true},
    {"Historic Towns", nullptr, Bit(13), 0, true},
    {"Hospitals", nullptr, Bit(12), 0, false},
    {"Hotels + Restaurants", nullptr, Bit(15), 0, true},
    {"Landscape Views", nullptr, Bit(18), 0, true},
    {"Mazes", nullptr, Bit(22), 0, false},
    {"Museums + Exhibitions", nullptr, Bit(20), 0, true},
    {"Old Transport", nullptr, Bit(30), 0, true},
    {"Oxford and Cambridge", "Universities", 0, Bit(1) | Bit(2), false},
    {"Police and the", "Military", Bit(23), 0, true},
    {"Record Breakers", nullptr, Bit(8), 0, true},
    {"Royal Connections", nullptr, Bit(25), 0, false},
    {"Shops and Markets", nullptr, Bit(27), 0, true},
    {"Sporting Centres", nullptr, Bit(28), 0, true},
    {"Stately Homes", nullptr, Bit(26), 0, true},
    {"Theatres, Cinemas", "and Concert Halls", Bit(29), 0, false},
    {"Transport", nullptr, Bit(31), 0, true},
    {"Universities and", "Schools", 0, Bit(0), false},
    {"Worship", nullptr, 0, Bit(3), true},
    {"Zoos", nullptr, 0, Bit(4), false},
};

// Linear, case-sensitive exact match; "Police and the Military" gives 23.
int FindTourTopic(const char* title)
{
    for (int n = 0; n < TourTopicCount; ++n) {
        std::string full = TourTopics[n].title;
        if (TourTopics[n].secondLine)
            full += std::string(" ") + TourTopics[n].secondLine;
        if (full == title)
            return n;
    }
    return -1;
}

bool DataSetTitlesTours()
{
    return !Tables.TourTitles.empty();
}

std::string TourTopicTitle(int topic)
{
    // Assumes TourTitles holds an entry for every topic asked about.
    if (DataSetTitlesTours())
        return Tables.TourTitles[static_cast<size_t>(topic)];
    std::string title = TourTopics[topic].title;
    if (TourTopics[topic].secondLine)
        title += std::string("\n") + TourTopics[topic].secondLine;
    return title;
}

bool TourTopicEnabled(int topic)
{
    // With the data set's own titles, an empty line disables that panel.
    return DataSetTitlesTours() ? !Tables.TourTitles[static_cast<size_t>(topic)].empty() : TourTopics[topic].enabled;
}
