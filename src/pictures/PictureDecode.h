#pragma once
// One background decode request. It alone owns its key stream, its cancel
// flag and its result, so a cancelled decode that is still winding down on
// its thread cannot disturb the decode that follows it.
#include "pictures/KeyStream.h"
#include "pictures/PictureCache.h"

#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct PictureDecode {
    // `format`: QImage::Format_RGB32 or QImage::Format_BGR888.
    PictureDecode(int marker, QImage& target, QSize size, QImage::Format format, std::string path,
                  std::string_view keyText, DecodedViewHandler whenDecoded)
        : marker(marker), target(&target), size(size), format(format), path(std::move(path)),
          whenDecoded(std::move(whenDecoded))
    {
        keys.SeedFromText(keyText);
    }

    // On the interface thread, just before the decode starts: sizes the
    // target and takes a share of its pixels for the rows to go into. A
    // thread left behind on a read that never returns keeps writing only
    // into that share: the slot itself moves to pixels of its own as soon
    // as it is written again.
    void PrepareTarget()
    {
        if (target->size() != size || target->format() != format)
            *target = QImage(size, format);
        firstRow = target->bits();
        bytesPerLine = target->bytesPerLine();
        pixels = *target;
    }
    std::uint8_t* Row(int y) const { return firstRow + static_cast<qsizetype>(y) * bytesPerLine; }

    // The thread stops at its next row or read: the request was cancelled,
    // or the program has left it behind.
    bool Stopped() const { return cancel || leftBehind; }

    // Whether the thread has been blocked in one read (or the open) for at
    // least `wait`. readSince is when that read began, on the steady clock;
    // 0 while the thread is not reading.
    bool InReadFor(std::chrono::steady_clock::duration wait) const
    {
        const std::int64_t since = readSince;
        return since != 0 && Now() - since >= wait.count();
    }
    static std::int64_t Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

    const int marker;     // the view (or keyed-picture marker) it loads
    QImage* const target; // the slot; only the interface thread touches it
    const QSize size;     // the target's size, set when the decode starts
    const QImage::Format format;
    const std::string path;
    // Run on the decoding thread with the whole picture, if it decoded.
    const DecodedViewHandler whenDecoded;
    KeyStream keys;
    std::atomic<bool> cancel{false};
    std::atomic<int> status{0};
    std::atomic<std::int64_t> readSince{0};
    // Whoever settles the decode first, its thread as it ends or the
    // interface thread leaving it behind, counts the decoder free.
    std::atomic<bool> settled{false};
    std::atomic<bool> leftBehind{false};
    // Someone waits for the picture (for `whenDecoded`).
    std::atomic<bool> awaited{false};

    std::uint8_t* firstRow = nullptr;
    qsizetype bytesPerLine = 0;
    QImage pixels; // the share the rows go into; released as the decode ends
};
