/*
 * Decides whether a folder named in the registry may be deleted as an installation of the program.
 * The path must be absolute with no "." or ".." parts. The program name from HostExecutableName
 * must be non-empty, hold no slash and not start with a dot. Neither the folder nor the program
 * file inside it may be a link. The folder, once links are resolved, must not be a standard system
 * folder, one directly below such a folder, or the home folder or any folder above it.
 */
#include "setup/InstallFolderGuard.h"

#include "platform/ExecutableNames.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Folders of the standard hierarchy whose direct subfolders are the
// system's own (/usr/bin, /var/lib, ...).
constexpr std::array SystemParents = {"/", "/usr", "/usr/local", "/var", "/etc", "/usr/share", "/usr/lib"};

// Compares folder's parts with the leading parts of inner, so it is true when folder equals inner
// or lies above it: "/home" against "/home/u" is true, and "/home/u/x" against "/home/u" is false
// because inner runs out first.
bool IsAtOrAbove(const fs::path& folder, const fs::path& inner)
{
    auto f = folder.begin();
    auto i = inner.begin();
    for (; f != folder.end(); ++f, ++i) {
        if (i == inner.end() || *f != *i)
            return false;
    }
    return true;
}

bool IsHomeOrAbove(const fs::path& folder)
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return false;
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(home, ec);
    // Home is matched both as resolved and as given, so a home reached through a link is still
    // caught; if resolving fails, the raw value stands in for the resolved one.
    return IsAtOrAbove(folder, ec ? fs::path(home) : real) || IsAtOrAbove(folder, home);
}

} // namespace

bool IsInstallFolder(const std::string& folder, const std::string& registeredExecutable)
{
    const fs::path path(folder);
    if (folder.empty() || !path.is_absolute())
        return false;
    for (const fs::path& part : path)
        if (part == "." || part == "..")
            return false;
    const std::string program = HostExecutableName(registeredExecutable);
    if (program.empty() || program.find('/') != std::string::npos || program.front() == '.')
        return false;

    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec)) || !fs::is_regular_file(fs::symlink_status(path / program, ec)))
        return false;
    // Judge where the folder really is, whatever links lead to it.
    const fs::path real = fs::canonical(path, ec);
    if (ec)
        return false;
    const fs::path parent = real.parent_path();
    // The folder is refused if it is one of these folders or lies directly inside one. Since "/"
    // is in the list, every top-level folder such as "/opt" is refused, as is "/usr/bin" through
    // its parent "/usr".
    for (const char* system : SystemParents)
        if (real == system || parent == system)
            return false;
    return !IsHomeOrAbove(real) && !IsHomeOrAbove(path);
}
