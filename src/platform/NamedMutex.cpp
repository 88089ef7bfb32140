#include "platform/NamedMutex.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string SafeName(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += (c == '/' || c == '\0') ? '_' : c;
    return out;
}

} // namespace

// The user's runtime directory holds one session's locks. A shared folder
// gets the user's id in the name, so that another user's lock, stale or
// not, is never this user's.
std::string NamedMutex::LockFilePath(const std::string& name)
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && *dir && ::access(dir, W_OK) == 0)
        return std::string(dir) + "/" + SafeName(name) + ".mutex";
    dir = std::getenv("TMPDIR");
    if (!dir || !*dir)
        dir = "/tmp";
    return std::string(dir) + "/" + SafeName(name) + "-" + std::to_string(::getuid()) + ".mutex";
}

NamedMutex::~NamedMutex()
{
    Close();
}

NamedMutex::Outcome NamedMutex::Create(const std::string& name)
{
    Close();
    int fd = ::open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::AlreadyExists : Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Created;
}

void NamedMutex::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool NamedMutex::Exists(const std::string& name)
{
    NamedMutex probe;
    return probe.Create(name) == Outcome::AlreadyExists;
}
