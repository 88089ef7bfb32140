/*
 * Applies the key runs to a buffer with one XorBytes call per stretch of a single key, so a file
 * can be descrambled in pieces of any size.
 */
#include "pictures/JpegKeyRuns.h"

#include "data/XorBytes.h"

#include <algorithm>

JpegKeyRuns::JpegKeyRuns(KeyStream& keys) : keys_(&keys)
{
    key_ = static_cast<std::uint8_t>(keys_->NextKeyByte());
    run_ = 2 * static_cast<std::int64_t>(keys_->NextKeyByte());
}

void JpegKeyRuns::Apply(std::uint8_t* bytes, std::size_t count)
{
    // Whole stretches of one key at a time; a run at 0 or below never ends.
    while (count > 0) {
        const std::size_t stretch = run_ > 0 ? std::min<std::size_t>(count, static_cast<std::size_t>(run_)) : count;
        XorBytes(bytes, stretch, key_);
        bytes += stretch;
        count -= stretch;
        // A run below 1 only falls further and never reaches 0; a key byte of 5 gives a run of 10
        // bytes.
        run_ -= static_cast<std::int64_t>(stretch);
        if (run_ == 0) {
            key_ = static_cast<std::uint8_t>(keys_->NextKeyByte());
            run_ = 2 * static_cast<std::int64_t>(keys_->NextKeyByte());
        }
    }
}
