/*
 * Finds whether another process runs an executable from given folders by walking the numeric
 * entries of /proc, reading each one's exe link and comparing it, component by component, with the
 * folders after fs::canonical has resolved them. A process whose link cannot be read, because it
 * has exited or belongs to another user, is skipped.
 */
#include "platform/RunningPrograms.h"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The kernel marks the link of an executable that is gone from its path.
fs::path ExecutableOf(const fs::path& process)
{
    std::error_code ec;
    std::string target = fs::read_symlink(process / "exe", ec).string();
    if (ec)
        return {};
    constexpr std::string_view deleted = " (deleted)";
    // The suffix is stripped only when the target is longer than it, so the path is never emptied.
    if (target.size() > deleted.size() && target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0)
        target.resize(target.size() - deleted.size());
    return target;
}

bool LiesBelow(const fs::path& path, const fs::path& folder)
{
    // Compares whole components rather than characters: "/opt/a/x" lies below "/opt/a" but
    // "/opt/ab/x" does not, and a path equal to the folder counts as below it.
    const auto [rest, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return rest == folder.end();
}

// The executable of every process but this one.
std::vector<fs::path> RunningExecutables()
{
    std::vector<fs::path> executables;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    // Processes come and go while the list is read: step with error codes.
    for (fs::directory_iterator entry("/proc", ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        // Entries such as "self" or "sys" are skipped because their names are not all digits.
        if (name == self || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (fs::path executable = ExecutableOf(entry->path()); !executable.empty())
            executables.push_back(std::move(executable));
    }
    return executables;
}

} // namespace

bool ProgramRunsFrom(const std::vector<fs::path>& folders)
{
    std::vector<fs::path> real;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        // Folders that do not resolve or are not directories are dropped; when none remain, /proc
        // is not read at all.
        fs::path resolved = fs::canonical(folder, ec);
        if (!ec && fs::is_directory(resolved, ec))
            real.push_back(std::move(resolved));
    }
    if (real.empty())
        return false;
    const std::vector<fs::path> running = RunningExecutables();
    return std::any_of(running.begin(), running.end(), [&](const fs::path& executable) {
        return std::any_of(real.begin(), real.end(), [&](const fs::path& folder) { return LiesBelow(executable, folder); });
    });
}
