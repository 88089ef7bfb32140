#pragma once
// A landscape caption printed under the picture in three lines, split at
// the first spaces at or after a third and two thirds of its length.
#include <array>
#include <string>

std::array<std::string, 3> SplitCaption(const std::string& caption);
