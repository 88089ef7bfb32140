#pragma once
// Waiting for another thread without running events: polls until done()
// holds or the time is up, so that a fault fails the test instead of
// hanging it until ctest's timeout.
#include <chrono>
#include <thread>

template <class Done>
[[nodiscard]] bool PollUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
