/*
 * Runs the indexes on one thread per core, each worker taking the next index from a shared atomic
 * counter until count is reached.
 */
#include "ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ForEachIndex(int count, const std::function<void(int)>& body)
{
    std::atomic<int> next{0};
    // hardware_concurrency may report 0, so at least one thread runs.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i; (i = next++) < count;)
                body(i);
        });
    for (auto& w : workers)
        w.join();
}

