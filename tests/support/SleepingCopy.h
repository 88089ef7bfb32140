#pragma once
// A running program for the running checks: a copy of sleep(1) at a path
// of the test's choosing, started with its own environment changes and
// ended when the test is done.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// Copies the system's sleep program to `executable` (made executable).
void CopySleepProgram(const std::filesystem::path& executable);

class SleepingProcess {
public:
    // Starts the executable with "60" and the environment of this process
    // with `settings` ("NAME=value") on top, and waits until it runs.
    SleepingProcess(const std::filesystem::path& executable, const std::vector<std::string>& settings);
    ~SleepingProcess();
    SleepingProcess(const SleepingProcess&) = delete;
    SleepingProcess& operator=(const SleepingProcess&) = delete;

private:
    pid_t pid_ = -1;
};
