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
// The same for a picture code c0 c1 c2 c3: c0\c0c1\P0c2c3.JPG.
std::string PicturePathOfCode(const char code[4]);
void FillPlaceNames(std::vector<std::string>& list);
int FindPlaceByName(std::string_view text);
