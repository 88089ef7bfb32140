#pragma once
// State the control screen keeps for the whole run.

// Places found by the last search.
extern int LastSearchCount;
// FoundSetGeneration right after the last timeline and tour selection.
extern int TimelineGeneration;
extern int TourGeneration;
// The highlighted tour topic, -1 for none.
extern int SelectedTour;

// The explore button's place before any place has been visited.
inline constexpr int DefaultExploreX = 1476;
inline constexpr int DefaultExploreY = 2510;
