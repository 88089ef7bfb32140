/*
 * Defines the control screen's run-long values; -1 marks none recorded yet.
 */
#include "screens/control/ControlState.h"

int LastSearchCount = 0;
int TimelineGeneration = -1;
int TourGeneration = -1;
int SelectedTour = -1;
