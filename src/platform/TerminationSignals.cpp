/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that do three things. They set the caller's
 * atomic flag, post a semaphore that wakes a detached watchdog thread, and write a byte into a
 * socket pair whose read end a QSocketNotifier watches, so onSignal runs on the owner's thread.
 * The watchdog ends the process with code 0 TerminationGrace after the first signal. The socket
 * pair and semaphore are made once; each later call repoints the flag and adds one more notifier.
 */
#include "platform/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
std::atomic<bool>* raisedFlag = nullptr;
sem_t signalled; // a plain C object: nothing to destroy under a waiting thread at exit
// Set only after sem_init succeeds, so the handler never posts an uninitialised semaphore.
bool endWatched = false;

static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// A signal handler may only set a lock-free atomic, write to a pipe and post
// a semaphore.
void OnTerminationSignal(int)
{
    if (raisedFlag)
        raisedFlag->store(true);
    if (endWatched)
        sem_post(&signalled);
    const char byte = 1;
    (void)!::write(signalPipe[1], &byte, 1);
}

void EndIfStillRunningAfterASignal()
{
    // Retries until a real post arrives; a wait interrupted by a signal returns nonzero.
    while (sem_wait(&signalled) != 0) {
    }
    std::this_thread::sleep_for(TerminationGrace);
    ::_exit(0);
}

} // namespace

void WatchTerminationSignals(QObject* owner, std::atomic<bool>& raised, std::function<void()> onSignal)
{
    raisedFlag = &raised;
    // When the socket pair cannot be made, the function returns with no handler installed.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    if (!endWatched && sem_init(&signalled, 0, 0) == 0) {
        endWatched = true;
        std::thread(EndIfStillRunningAfterASignal).detach();
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [onSignal = std::move(onSignal)] {
        char byte;
        (void)!::read(signalPipe[0], &byte, 1);
        onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
