#pragma once
// Names listed in a message: the first few in full, then how many more.
#include <string>
#include <vector>

// "a, b and c", or "a, b, c and 4 more" past the first `shown`.
std::string NameList(const std::vector<std::string>& names, size_t shown = 8);
