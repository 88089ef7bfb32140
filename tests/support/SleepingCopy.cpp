/*
 * Copies the system sleep program to a path the test chooses, then runs that copy as a child
 * process that sleeps for 60 seconds, so a test can look at a real process with a known executable
 * path and environment. The constructor starts the copy with posix_spawn. It then polls
 * /proc/<pid>/exe until that link points at the copy, trying 500 times at 10 ms. The destructor
 * kills the child and reaps it.
 */
#include "support/SleepingCopy.h"

#include "support/EnvironmentWith.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

void CopySleepProgram(const fs::path& executable)
{
    fs::create_directories(executable.parent_path());
    fs::copy_file("/usr/bin/sleep", executable, fs::copy_options::overwrite_existing);
    // The owner's read, write and execute bits are added to whatever bits copy_file produced, so
    // the copy can be run whatever the source's mode was.
    fs::permissions(executable, fs::perms::owner_all, fs::perm_options::add);
}

SleepingProcess::SleepingProcess(const fs::path& executable, const std::vector<std::string>& settings)
{
    std::vector<std::string> environment = EnvironmentWith(settings);
    std::vector<char*> envp;
    for (std::string& setting : environment)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string program = executable.string();
    std::string seconds = "60";
    // argv and envp point into strings local to this constructor, which is enough because
    // posix_spawn has finished with them before it returns.
    char* argv[] = {program.data(), seconds.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("cannot start " + program);
    // posix_spawn may return before the child has replaced itself.
    const fs::path exe = "/proc/" + std::to_string(pid_) + "/exe";
    for (int tries = 0; tries < 500; ++tries) {
        std::error_code ec;
        // Until the child execs, the link still names this test binary, so only a running copy can
        // match. A failed read leaves an empty path, which never equals the canonical one.
        if (fs::read_symlink(exe, ec) == fs::canonical(executable))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error(program + " did not start");
}

// SIGKILL ends the sleep at once, and waitpid reaps the child so it does not linger as a zombie
// after the test.
SleepingProcess::~SleepingProcess()
{
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}
