/*
 * Converts code-page bytes to UTF-16 units and back through one 32-entry table for 0x80 to 0x9F.
 * Every other byte equals its code point, and whole strings go to UTF-8.
 */
#include "platform/CodePage.h"

#include <array>

namespace {

// Bytes 0x80-0x9F; 0 marks the five unassigned ones, which map to themselves.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char16_t CodePageToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80])
        return HighControls[byte - 0x80];
    return byte;
}

char UnicodeToCodePage(char16_t character)
{
    // Below 0x80 and from 0xA0 to 0xFF the value converts directly. Any other character is looked
    // up in the table, and one the table lacks gives '?'.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == character)
            return static_cast<char>(0x80 + i);
    return '?';
}

std::string CodePageToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        const char16_t u = CodePageToUnicode(byte);
        // Units stay below 0x10000, so each takes at most three UTF-8 bytes. Example: byte 0xE9
        // gives U+00E9, written as 0xC3 0xA9.
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}
