/*
 * Converts between byte strings in the system code page and Unicode text through the code page
 * tables, one byte to one character.
 */
#include "platform/SystemText.h"

#include "platform/CodePage.h"

#include <string>

QString FromSystemText(std::string_view bytes)
{
    QString out;
    // The size is exact, because each byte becomes one QChar.
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes)
        out += QChar(CodePageToUnicode(c));
    return out;
}

std::string ToSystemText(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text)
        out += UnicodeToCodePage(ch.unicode());
    return out;
}
