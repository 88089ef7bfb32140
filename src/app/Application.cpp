#include "app/Application.h"

#include "platform/Hints.h"
#include "platform/MessageBoxes.h"
#include "platform/TerminationSignals.h"
#include "program/ProgramState.h"
#include "program/Shutdown.h"

#include <exception>

ArmtourApplication::ArmtourApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title names windows without a caption of their own; a display
    // name would be added to every caption.
    setApplicationName(ApplicationTitle);
    setQuitOnLastWindowClosed(false);
    InstallHintFilter(this);
    // A signal after the shutdown has begun changes nothing: that shutdown
    // ends the process.
    WatchTerminationSignals(this, Shutdown);
    connect(this, &QGuiApplication::commitDataRequest, this, [] { Shutdown(); });
}

bool ArmtourApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ExceptionBox(error.what());
    } catch (...) {
        ExceptionBox("An unexpected error occurred.");
    }
    return false;
}
