#pragma once
// What the benchmarks print: medians, percentiles and ratios
// of timed samples, the process's resident memory and the machine's load.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The sample at fraction q (0..1) of the sorted samples.
inline double Percentile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

inline double Median(const std::vector<double>& samples)
{
    return Percentile(samples, 0.5);
}

// One line: median, best and p90 in milliseconds, the median's ratio to the
// baseline, and the target when there is one (target > 0).
inline void PrintFigure(const char* what, const std::vector<double>& samples, double baselineMs, double targetMs)
{
    const double median = Median(samples);
    std::printf("%-44s median %7.3f ms  best %7.3f  p90 %7.3f  (%zu runs)  x%.1f baseline", what, median,
                Percentile(samples, 0), Percentile(samples, 0.9), samples.size(),
                baselineMs > 0 ? median / baselineMs : 0.0);
    if (targetMs > 0)
        std::printf("  target < %.0f ms: %s", targetMs, median < targetMs ? "met" : "NOT met");
    std::printf("\n");
}

struct ProcessMemory {
    double rssMb = 0; // resident now
    double hwmMb = 0; // resident at most so far
};

// From /proc/PID/status ("self" for this process).
inline ProcessMemory ReadProcessMemory(const std::string& pid = "self")
{
    ProcessMemory memory;
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb)
            memory.rssMb = kb / 1024;
        else if (key == "VmHWM:" && status >> kb)
            memory.hwmMb = kb / 1024;
    }
    return memory;
}

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}
