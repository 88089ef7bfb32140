/*
 * Shifts a 32-bit register left once per step, feeding the top bit back through the Feedback mask.
 */
#include "pictures/KeyStream.h"

void KeyStream::Step()
{
    if (state_ & 0x80000000u)
        state_ = ((state_ ^ Feedback) << 1) | 1u;
    else
        state_ <<= 1;
}

void KeyStream::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void KeyStream::SeedFromText(std::string_view keyText)
{
    state_ = 0;
    for (size_t i = 0; i < 4; ++i) {
        // A character above 127 counts as negative and borrows from the bytes before it.
        const auto c = static_cast<std::int8_t>(i < keyText.size() ? keyText[i] : 0);
        state_ = state_ * 256u + static_cast<std::uint32_t>(static_cast<std::int32_t>(c));
    }
    Steps(16);
}

std::int8_t KeyStream::NextKeyByte()
{
    Steps(9);
    return static_cast<std::int8_t>(state_ >> 24);
}
