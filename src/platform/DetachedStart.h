#pragma once
// Starting another program that lives on after this one ends.
#include <string>

// Starts the executable with no arguments in a session of its own,
// inheriting the environment and the current directory; false when it
// cannot be started.
bool StartDetached(const std::string& executable);
