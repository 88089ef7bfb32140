#pragma once
// The application object: shows an error that escapes an event handler in
// the standard error box instead of ending the program, and ends the
// program through Shutdown when the system asks it to stop (SIGTERM, SIGINT,
// SIGHUP, or the end of the desktop session).
#include "platform/ExceptionBoxApplication.h"

class ArmtourApplication : public ExceptionBoxApplication {
    Q_OBJECT
public:
    ArmtourApplication(int& argc, char** argv);
};
