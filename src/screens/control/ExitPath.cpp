#include "screens/control/ExitPath.h"

int ExitReturnScreen = -1;
