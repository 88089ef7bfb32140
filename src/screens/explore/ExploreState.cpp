/*
 * Shared explore-screen state: no place chosen, arrival mode afresh, 6000 ms interval.
 */
#include "screens/explore/ExploreState.h"

int ExplorePlace = -1;
int ExploreMode = ModeAfresh;
int ShowIntervalMs = 6000;
