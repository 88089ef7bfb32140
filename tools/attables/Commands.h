#pragma once
// The commands of attables, each answering with one JSON object.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// A command that cannot be carried out; its text goes to standard error.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

nlohmann::json RunCommand(const std::vector<std::string>& words);
