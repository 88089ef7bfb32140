#include "platform/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
std::atomic<bool>* raisedFlag = nullptr;

static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// A signal handler may only set a lock-free atomic and write to a pipe.
void OnTerminationSignal(int)
{
    if (raisedFlag)
        raisedFlag->store(true);
    const char byte = 1;
    (void)!::write(signalPipe[1], &byte, 1);
}

} // namespace

void WatchTerminationSignals(QObject* owner, std::atomic<bool>& raised, std::function<void()> onSignal)
{
    raisedFlag = &raised;
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [onSignal = std::move(onSignal)] {
        char byte;
        (void)!::read(signalPipe[0], &byte, 1);
        onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
