#include "setup/WindowsValues.h"

#include "platform/Registry.h"
#include "platform/SystemValues.h"

namespace {

constexpr size_t ValueRoom = 499; // a 500-byte buffer

bool ReadValue(RegistryRoot root, const char* key, const char* name, std::string& text)
{
    auto opened = RegistryKey::Open(root, key, RegistryAccess::Query);
    if (!opened)
        return false;
    auto value = opened->QueryString(name);
    if (!value)
        return false;
    text = value->substr(0, ValueRoom);
    return true;
}

} // namespace

bool ReadWindowsValue(const char* name, std::string& text)
{
    text.clear();
    return ReadValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, name, text) ||
           ReadValue(RegistryRoot::LocalMachine, WindowsVersionKey, name, text);
}

bool FindProgramsFolder(std::string& path)
{
    path.clear();
    return ReadValue(RegistryRoot::LocalMachine, MachineShellFoldersKey, "Common Programs", path) ||
           ReadValue(RegistryRoot::CurrentUser, UserShellFoldersKey, "Programs", path);
}
