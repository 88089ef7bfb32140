/*
 * Spawns the executable in a new session with posix_spawn, passing its path as the only argument
 * along with this process's environment.
 */
#include "platform/DetachedStart.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

bool StartDetached(const std::string& executable)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    pid_t pid = 0;
    // The child's pid is neither kept nor waited for.
    const int error = posix_spawn(&pid, executable.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0;
}
