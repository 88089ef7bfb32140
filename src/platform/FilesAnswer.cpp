/*
 * Probes files on a detached thread, which opens each one and reads up to one block, while the
 * caller waits on a shared flag against a deadline and a stop check. Both sides hold the probe
 * state through a shared_ptr, so whichever finishes last frees it.
 */
#include "platform/FilesAnswer.h"

#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

struct Probe {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
};

void TryEach(const std::vector<std::filesystem::path>& paths)
{
    char block[4096];
    for (const auto& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // Files that fail to open are skipped, so if none can be opened the probe still finishes
        // and the result is true.
        if (fd < 0)
            continue;
        (void)!::read(fd, block, sizeof block);
        ::close(fd);
    }
}

} // namespace

bool FilesAnswer(std::vector<std::filesystem::path> paths, std::chrono::milliseconds limit,
                 const std::function<bool()>& stop)
{
    // Shared, so that a prober left behind still has its state after this returns.
    auto probe = std::make_shared<Probe>();
    std::thread([probe, paths = std::move(paths)] {
        TryEach(paths);
        std::lock_guard guard(probe->lock);
        probe->done = true;
        probe->finished.notify_all();
    }).detach();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock guard(probe->lock);
    while (!probe->done) {
        if (stop() || std::chrono::steady_clock::now() >= deadline)
            return false;
        // Waking every 20 ms lets stop() and the deadline be checked even when no notification
        // arrives.
        probe->finished.wait_for(guard, std::chrono::milliseconds(20));
    }
    return true;
}
