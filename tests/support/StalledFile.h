#pragma once
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Slow storage: the picture file is a FIFO, so a decode that opens it
// stalls until the test releases the file's bytes.
class StalledFile {
public:
    StalledFile(std::filesystem::path path, std::vector<std::uint8_t> bytes)
        : path_(std::move(path)), bytes_(std::move(bytes))
    {
        // A reader that gives up early must not end the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        std::filesystem::remove(path_);
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
    ~StalledFile() { Join(); }
    // Hands the bytes to the first reader, on a thread of its own.
    void Release()
    {
        writer_ = std::thread([this] { Write(); });
    }
    // The same once `readers` threads wait to read (a fresh read beside one
    // left behind), or after ten seconds to whoever reads.
    void ReleaseOnceReadersWait(int readers)
    {
        writer_ = std::thread([this, readers] {
            AwaitReaders(readers);
            Write();
        });
    }
    void Join()
    {
        if (writer_.joinable())
            writer_.join();
    }

    // Threads of the given process blocked opening a FIFO for reading, with
    // no writer yet.
    static int ReadersWaiting(const std::string& process = "self")
    {
        int waiting = 0;
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + process + "/task", error)) {
            std::string channel;
            std::ifstream(task.path() / "wchan") >> channel;
            waiting += channel == "wait_for_partner";
        }
        return waiting;
    }
    // Whether `count` readers wait within ten seconds.
    static bool AwaitReaders(int count, const std::string& process = "self")
    {
        using namespace std::chrono_literals;
        for (int tries = 0; tries < 2000; ++tries) {
            if (ReadersWaiting(process) >= count)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

private:
    void Write()
    {
        const int fd = OpenWhenRead();
        // A cancelled reader may close early; what it did not take is dropped.
        for (size_t done = 0; fd >= 0 && done < bytes_.size();) {
            const ssize_t n = write(fd, bytes_.data() + done, bytes_.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (fd >= 0)
            close(fd);
    }
    // The writing end, once a reader has opened the file; -1 when none
    // comes within ten seconds (a decode that read another file instead).
    int OpenWhenRead()
    {
        using namespace std::chrono_literals;
        for (int tries = 0; tries < 2000; ++tries) {
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
            if (errno != ENXIO)
                return -1;
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }

    std::filesystem::path path_;
    std::vector<std::uint8_t> bytes_;
    std::thread writer_;
};
