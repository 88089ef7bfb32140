/*
 * Defines the slideshow's place, which is -1 until a show place is set.
 */
#include "screens/slideshow/ShowState.h"

int ShowPlace = -1;
