#pragma once
// The system's own values Setup reads from the registry.
#include <string>

// A value of "Windows NT\CurrentVersion", else of "Windows\CurrentVersion"
// (machine root); nothing found leaves text empty and returns false.
bool ReadWindowsValue(const char* name, std::string& text);

// The all-users menu folder, else the user's own.
bool FindProgramsFolder(std::string& path);
