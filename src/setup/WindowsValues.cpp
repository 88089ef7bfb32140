/*
 * Reads string values from a registry key, falling back to the values the system is known to hold,
 * and cuts each to 499 characters, what a 500-byte buffer holds.
 */
#include "setup/WindowsValues.h"

#include "platform/SystemValues.h"

namespace {

constexpr size_t ValueRoom = 499; // a 500-byte buffer

} // namespace

bool ReadSystemValue(RegistryRoot root, const char* key, const char* name, std::string& text)
{
    auto opened = RegistryKey::Open(root, key, RegistryAccess::Query);
    auto value = opened ? opened->QueryString(name) : std::nullopt;
    if (!value)
        value = WellKnownSystemValue(root, key, name);
    // Nothing found empties text, so a caller chaining reads with || keeps only what the last read
    // found.
    text = value ? value->substr(0, ValueRoom) : std::string();
    return value.has_value();
}

bool ReadWindowsValue(const char* name, std::string& text)
{
    // The NT key is tried first; the second read runs only when the first finds nothing.
    return ReadSystemValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, name, text) ||
           ReadSystemValue(RegistryRoot::LocalMachine, WindowsVersionKey, name, text);
}

bool FindProgramsFolder(std::string& path)
{
    return ReadSystemValue(RegistryRoot::LocalMachine, MachineShellFoldersKey, "Common Programs", path) ||
           ReadSystemValue(RegistryRoot::CurrentUser, UserShellFoldersKey, "Programs", path);
}
