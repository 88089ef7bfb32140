#pragma once
// The found set: the places chosen by Search, Timeline or Tour, threaded
// through per-place links in north-south and west-east order, and the
// slideshow's sequence of places still to visit.
#include <cstdint>
#include <string>
#include <vector>

struct FoundLinks {
    std::int16_t PrevFound = -1;
    std::int16_t NextFound = -1;
    std::int16_t NextAcross = -1;
    std::int16_t PrevAcross = -1;
};

struct ShowLinks {
    std::int16_t PrevInShow = -1;
    std::int16_t NextInShow = -1;
};

extern std::vector<FoundLinks> FoundSetLinks;
extern int FoundFirst;
extern int FoundLast;
extern int FoundSetGeneration;
extern bool TourOrderActive;

inline constexpr int CoastOrderCapacity = 6;
struct CoastOrderList {
    int Count;
    std::int16_t Places[CoastOrderCapacity];
};
// The coast places of this edition's region, clockwise.
extern const CoastOrderList CoastOrder;

// Sets up both link arrays for a freshly loaded table (all ends empty).
void AllocateFoundSetLinks(int placeCount);
void FreeFoundSetLinks();

inline int PrevFound(int p) { return FoundSetLinks[static_cast<size_t>(p)].PrevFound; }
inline int NextFound(int p) { return FoundSetLinks[static_cast<size_t>(p)].NextFound; }
inline int PrevAcross(int p) { return FoundSetLinks[static_cast<size_t>(p)].PrevAcross; }
inline int NextAcross(int p) { return FoundSetLinks[static_cast<size_t>(p)].NextAcross; }

// Terms are trimmed in place. -1 when there is nothing to search.
int FindText(std::string& t1, std::string& t2, std::string& t3, std::string& t4, bool caseSensitive,
             bool titlesOnly, bool withinSet);
// -1 when first >= last.
int FindYears(int first, int last);
// -1 when both masks are 0.
int FindCategories(std::uint32_t maskA, std::uint32_t maskB);
void ApplyCoastOrder();

bool IsInFoundSet(int p);
bool FoundSetNonEmpty();
int NearestFoundPlace(int x, int y, int radius);
