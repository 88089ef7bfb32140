/*
 * Storage for the shared window and exit flags, all starting false.
 */
#include "screens/info/InfoFlags.h"

bool HelpShowing = false;
bool AboutShowing = false;
bool UpgradeShowing = false;
bool AutoExit = false;
