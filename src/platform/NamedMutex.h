#pragma once
// A named mutex for one user's session: an advisory lock on a file in the
// user's runtime directory. The lock belongs to the process that holds the
// file open, so a crashed holder releases it.
#include <string>

class NamedMutex {
public:
    enum class Outcome { Created, AlreadyExists, Failed };

    NamedMutex() = default;
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex. AlreadyExists means another holder has it; Failed,
    // that the lock file could not be opened or locked.
    Outcome Create(const std::string& name);
    void Close();
    bool Held() const { return fd_ >= 0; }

    // Whether some process holds the mutex now.
    static bool Exists(const std::string& name);

    static std::string LockFilePath(const std::string& name);

private:
    int fd_ = -1;
};
