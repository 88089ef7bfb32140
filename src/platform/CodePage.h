#pragma once
// The Windows-1252 code page in which the data set and the messages store
// their texts.
#include <string>
#include <string_view>

char16_t CodePageToUnicode(unsigned char byte);
// The code-page byte for a character, or '?' when it has none.
char UnicodeToCodePage(char16_t character);
std::string CodePageToUtf8(std::string_view bytes);
