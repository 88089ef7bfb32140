#include "app/Application.h"

#include "platform/Hints.h"
#include "program/ProgramState.h"
#include "program/Shutdown.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    (void)!::write(signalPipe[1], &byte, 1);
}

} // namespace

ArmtourApplication::ArmtourApplication(int& argc, char** argv) : ExceptionBoxApplication(argc, argv)
{
    setApplicationDisplayName(ApplicationTitle);
    setQuitOnLastWindowClosed(false);
    InstallHintFilter(this);
    WatchTerminationSignals();
    connect(this, &QGuiApplication::commitDataRequest, this, [] {
        if (!QuitRequested)
            Shutdown();
    });
}

// A signal handler may only write to a pipe; the interface thread reads it
// and shuts down in order.
void ArmtourApplication::WatchTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        (void)!::read(signalPipe[0], &byte, 1);
        if (!QuitRequested)
            Shutdown();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
