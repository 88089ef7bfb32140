#pragma once
// A count of the work done on one terminal line, rewritten in place
// ("mkregion: photographs 812 / 3,000"); nothing when the output goes to a
// file or a build log. Threads may count at once.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

class ProgressLine {
public:
    ProgressLine(std::string what, std::size_t total);
    void OneDone();
    // Clears the line.
    void Finish();

private:
    std::string what_;
    std::size_t total_;
    bool terminal_;
    std::atomic<std::size_t> done_{0};
    std::mutex mutex_;
};

// 3000 as "3,000".
std::string WithThousands(std::size_t n);
