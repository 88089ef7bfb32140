#include "screens/explore/ExploreState.h"

int ExplorePlace = -1;
int ExploreMode = 0;
