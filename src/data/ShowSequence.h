#pragma once
// The slideshow's sequence: the places a show still has to visit.
#include "data/FoundSet.h"

enum ShowKinds { ShowKindFeatured = 0, ShowKindCoast = 1, ShowKindEverywhere = 2, ShowKindLastFound = 3 };

extern std::vector<ShowLinks> ShowSequenceLinks;
extern int ShowFirst;
extern int ShowLast;
extern int ShowRemaining;
extern int ShowKind;
extern int SequenceGeneration;
extern int ShowStartPlace;

void AllocateShowSequenceLinks(int placeCount);
void FreeShowSequenceLinks();

inline int PrevInShow(int p) { return ShowSequenceLinks[static_cast<size_t>(p)].PrevInShow; }
inline int NextInShow(int p) { return ShowSequenceLinks[static_cast<size_t>(p)].NextInShow; }

void BuildShowSequence(int kind);
// Called when the show leaves place p: the next place to visit, or -1.
int TakeNextShowPlace(int p);
bool ShowSequenceNonEmpty();
int NearestSequencePlace(int x, int y);
