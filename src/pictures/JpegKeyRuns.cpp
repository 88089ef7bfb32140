#include "pictures/JpegKeyRuns.h"

JpegKeyRuns::JpegKeyRuns(KeyStream& keys) : keys_(&keys)
{
    key_ = static_cast<std::uint8_t>(keys_->NextKeyByte());
    run_ = 2 * static_cast<std::int64_t>(keys_->NextKeyByte());
}

void JpegKeyRuns::Apply(std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] ^= key_;
        if (--run_ == 0) {
            key_ = static_cast<std::uint8_t>(keys_->NextKeyByte());
            run_ = 2 * static_cast<std::int64_t>(keys_->NextKeyByte());
        }
    }
}
