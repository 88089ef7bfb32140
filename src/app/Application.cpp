#include "app/Application.h"

#include "app/ProductIcon.h"
#include "platform/Hints.h"
#include "platform/TerminationSignals.h"
#include "program/ProgramState.h"
#include "program/Shutdown.h"

ArmtourApplication::ArmtourApplication(int& argc, char** argv) : ExceptionBoxApplication(argc, argv)
{
    // The title names windows without a caption of their own; a display
    // name would be added to every caption.
    setApplicationName(ApplicationTitle);
    // The desktop groups the windows under the menu entry that names it.
    setDesktopFileName("moorwise-lakeland");
    setWindowIcon(ProductIcon());
    setQuitOnLastWindowClosed(false);
    InstallHintFilter(this);
    // A signal after the shutdown has begun changes nothing: that shutdown
    // ends the process. One that comes while the interface thread waits for
    // a picture ends the process from that wait.
    WatchTerminationSignals(this, QuitRequested, Shutdown);
    connect(this, &QGuiApplication::commitDataRequest, this, [] { Shutdown(); });
}
