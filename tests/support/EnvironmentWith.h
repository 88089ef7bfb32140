#pragma once
// The environment of this process with some settings ("NAME=value") put
// on top, for a child process.
#include <string>
#include <vector>

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings);
