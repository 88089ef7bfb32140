#pragma once
// The key stream that scrambles the pictures: a 32-bit shift register with
// feedback, seeded from a four-character key text.
#include <cstdint>
#include <string_view>

class KeyStream {
public:
    static constexpr std::uint32_t Feedback = 0x24D201;

    // Seeds from the first four characters (shorter texts are padded with
    // zero bytes) and runs 16 steps.
    void SeedFromText(std::string_view keyText);
    // Nine steps, then the top 8 bits as a signed value.
    std::int8_t NextKeyByte();
    void Step();
    void Steps(int count);

    std::int32_t State() const { return static_cast<std::int32_t>(state_); }
    // The top 8 bits of the state.
    std::uint8_t TopByte() const { return static_cast<std::uint8_t>(state_ >> 24); }
    // Bits 16 to 31 of the state.
    std::uint16_t TopHalf() const { return static_cast<std::uint16_t>(state_ >> 16); }

private:
    std::uint32_t state_ = 0;
};

// A picture's key text: the first four characters of its file name (the
// path may use either separator).
inline std::string_view KeyTextOfPath(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1, 4);
}
