#pragma once
// Texts of the data set and of the messages are byte strings in the
// Windows-1252 code page; the user interface shows them as Unicode.
#include <QString>
#include <string_view>

QString FromSystemText(std::string_view bytes);
// Characters outside the code page become '?'.
std::string ToSystemText(const QString& text);
