#pragma once
// Questions about places answered from the tables: nearest place, compass
// and coast steps, views of a place for a show, picture paths, names.
#include <string>
#include <string_view>
#include <vector>

// "Explore in found set": the compass steps stay within the found set.
extern bool ExploreWithinSet;

// y is clamped to the map's rows. radius -1 means unlimited.
int NearestPlace(int x, int y, int radius);
int StepNorth(int p);
int StepSouth(int p);
int StepWest(int p);
int StepEast(int p);
int StepClockwise(int p);
int StepAnticlockwise(int p);
// The next view of p after the given one (-1: from the start) that belongs
// to the current ShowKind, or -1.
int NextViewOfPlace(int p, int after);
// Relative picture path with backslashes, e.g. "3\34\P012.JPG".
std::string ViewPicturePath(int v);
void FillPlaceNames(std::vector<std::string>& list);
int FindPlaceByName(std::string_view text);
