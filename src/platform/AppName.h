#pragma once
// The product title as messages name it, for the program's boxes and for
// the tools that print the same messages.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* ProductTitle = "Wisterlea (Vozo Zivirezi) 1.2";

inline constexpr std::size_t MessageTextLimit = 255;

// Replaces the first "APPNAME" by the product title; at most 255 characters.
std::string ExpandAppName(std::string_view text);
