#pragma once
// One background decode request. It alone owns its key stream, its cancel
// flag and its result, so a cancelled decode that is still winding down on
// its thread cannot disturb the decode that follows it.
#include "pictures/KeyStream.h"

#include <QImage>
#include <atomic>
#include <string>
#include <string_view>

struct PictureDecode {
    PictureDecode(int marker, QImage& target, QSize size, std::string path, std::string_view keyText)
        : marker(marker), target(&target), size(size), path(std::move(path))
    {
        keys.SeedFromText(keyText);
    }

    const int marker;     // the view (or keyed-picture marker) it loads
    QImage* const target; // written only while this decode runs
    const QSize size;     // the target's size, set when the decode starts
    const std::string path;
    KeyStream keys;
    std::atomic<bool> cancel{false};
    std::atomic<int> status{0};
};
