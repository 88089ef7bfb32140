#pragma once
// The system's own values Setup reads: the registry's, else the ones the
// system would hold (see platform/SystemValues).
#include "platform/Registry.h"

#include <string>

// A value of the key; nothing found leaves text empty and returns false.
bool ReadSystemValue(RegistryRoot root, const char* key, const char* name, std::string& text);

// A value of "Windows NT\CurrentVersion", else of "Windows\CurrentVersion"
// (machine root).
bool ReadWindowsValue(const char* name, std::string& text);

// The all-users menu folder, else the user's own.
bool FindProgramsFolder(std::string& path);
