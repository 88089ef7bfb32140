/*
 * Prints a progress bar that overwrites itself with carriage returns when stdout is a terminal.
 * The count is atomic so worker threads can report at the same time, and a mutex keeps their
 * output lines from mixing.
 */
#include "ProgressLine.h"

#include <cstdio>
#include <unistd.h>

std::string WithThousands(std::size_t n)
{
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567
        // gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

ProgressLine::ProgressLine(std::string what, std::size_t total)
    : what_(std::move(what)), total_(total), terminal_(isatty(fileno(stdout)) != 0)
{
}

void ProgressLine::OneDone()
{
    const std::size_t done = ++done_;
    if (!terminal_)
        return;
    std::lock_guard lock(mutex_);
    constexpr std::size_t BarWidth = 30;
    // A total of zero shows a full bar instead of dividing by zero.
    const std::size_t filled = total_ ? done * BarWidth / total_ : BarWidth;
    std::printf("\rmkregion: [%s%s] %s %s / %s", std::string(filled, '#').c_str(),
                std::string(BarWidth - filled, '.').c_str(), what_.c_str(), WithThousands(done).c_str(),
                WithThousands(total_).c_str());
    std::fflush(stdout);
}

void ProgressLine::Finish()
{
    if (terminal_) {
        // Overwrites the line with 80 spaces, then returns the cursor to the start of the line.
        std::printf("\r%*s\r", 80, "");
        std::fflush(stdout);
    }
}
