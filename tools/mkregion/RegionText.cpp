/*
 * Turns UTF-8 text into bounded, one-line code-page text, and offers a letter test and case
 * folding on that text. ToRegionText reads each character with NextCharacter and turns spaces and
 * controls into at most one separating space. It maps every other character through
 * UnicodeToCodePage, then shortens the result with CutAtWord. IsCodePageLetter, HasLetter and
 * FoldCase work on the code-page bytes this produces, not on UTF-8.
 */
#include "RegionText.h"

#include "platform/CodePage.h"

namespace {

constexpr char Ellipsis = '\x85';

// The next character of a UTF-8 text; a byte that starts no valid
// sequence stands for itself as a code-page character.
char32_t NextCharacter(std::string_view text, std::size_t& i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if (byte < 0x80) {
        ++i;
        return byte;
    } else if ((byte & 0xE0) == 0xC0) {
        length = 2;
        c = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        c = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        c = byte & 0x07;
    }
    // A lead byte that starts no sequence leaves length at 0, and a sequence running past the end
    // is also invalid. The loop stops at the first byte not of the form 10xxxxxx. For C3 A9: c
    // starts as 0x03, then becomes (0x03 << 6) | 0x29 = 0xE9.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters either.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, which is below Smallest[2] = 0x80. It is then read as the
    // single code-page byte 0xC0, and i advances by one.
    if (valid && (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
        valid = false;
    if (!valid) {
        ++i;
        return CodePageToUnicode(byte);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

bool IsSpace(char32_t c)
{
    return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

std::string CutAtWord(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    if (maxBytes == 0)
        return {};
    // Cutting at maxBytes - 1 leaves room for the one-byte ellipsis, so the result never exceeds
    // maxBytes. For "hello world foo" with maxBytes 12, rfind from 11 finds the space at 11 (> 6),
    // giving "hello world" plus the ellipsis: 12 bytes.
    std::size_t cut = maxBytes - 1;
    const std::size_t space = text.rfind(' ', cut);
    if (space != std::string::npos && space > maxBytes / 2)
        cut = space;
    std::string out = text.substr(0, cut);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out + Ellipsis;
}

} // namespace

RegionText ToRegionText(std::string_view utf8, std::size_t maxBytes)
{
    RegionText result;
    std::string text;
    bool spacePending = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCharacter(utf8, i);
        if (IsSpace(c) || IsControl(c)) {
            // A space is only pending once some text exists, so leading separators vanish.
            // Trailing ones are never written, because a pending space is emitted only before the
            // next kept character.
            spacePending = !text.empty();
            continue;
        }
        const char byte = c <= 0xFFFF ? UnicodeToCodePage(static_cast<char16_t>(c)) : '?';
        // A '?' from the mapping, for any character other than '?' itself, is taken to mean the
        // code page lacks it. Characters above U+FFFF always land here.
        if (byte == '?' && c != '?') {
            // Zero-width joiners and variation selectors carry nothing.
            if (c != 0x200D && !(c >= 0xFE00 && c <= 0xFE0F) && c != 0xFEFF)
                result.lossless = false;
            continue;
        }
        if (spacePending)
            text += ' ';
        spacePending = false;
        text += byte;
    }
    result.text = CutAtWord(text, maxBytes);
    return result;
}

bool IsCodePageLetter(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A ||
           b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

bool HasLetter(std::string_view codePageText)
{
    for (char c : codePageText)
        if (IsCodePageLetter(c))
            return true;
    return false;
}

std::string FoldCase(std::string_view codePageText)
{
    std::string out(codePageText);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            c = static_cast<char>(0xFF);
    }
    return out;
}
