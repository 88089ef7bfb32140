#include "pictures/TimedPictureFile.h"

#include "pictures/PictureDecode.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Marks the thread as blocked in a read for as long as it lives.
class ReadClock {
public:
    explicit ReadClock(PictureDecode& decode) : decode_(decode) { decode_.readSince = PictureDecode::Now(); }
    ~ReadClock() { decode_.readSince = 0; }
    ReadClock(const ReadClock&) = delete;
    ReadClock& operator=(const ReadClock&) = delete;

private:
    PictureDecode& decode_;
};

struct OpenFile {
    PictureDecode& decode;
    int fd;
};

ssize_t Read(void* cookie, char* buffer, size_t size)
{
    auto* file = static_cast<OpenFile*>(cookie);
    // The clock starts before the test, so that the interface thread,
    // which stops the decode and then looks at the clock, never misses a
    // read that starts in between.
    ReadClock clock(file->decode);
    if (file->decode.Stopped())
        return 0;
    ssize_t count;
    do
        count = ::read(file->fd, buffer, size);
    while (count < 0 && errno == EINTR);
    return count;
}

int Close(void* cookie)
{
    auto* file = static_cast<OpenFile*>(cookie);
    const int result = ::close(file->fd);
    delete file;
    return result;
}

} // namespace

std::FILE* OpenTimedPictureFile(PictureDecode& decode)
{
    int fd;
    {
        ReadClock clock(decode);
        do
            fd = ::open(decode.path.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0)
        return nullptr;
    auto* file = new OpenFile{decode, fd};
    std::FILE* stream = ::fopencookie(file, "rb", {.read = Read, .write = nullptr, .seek = nullptr, .close = Close});
    if (!stream)
        Close(file);
    return stream;
}
