/*
 * Resolves the home and user data folders from the environment, falling back to the password
 * database and then to fixed paths.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir && *entry->pw_dir ? entry->pw_dir : "/";
}

fs::path UserDataHome()
{
    // A relative XDG_DATA_HOME such as "data" is ignored, giving $HOME/.local/share instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return xdg;
    return HomeFolder() / ".local/share";
}
