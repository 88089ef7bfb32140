#include "program/StateBits.h"

#include "platform/Registry.h"
#include "program/ProgramState.h"

namespace {
constexpr const char* ValueName = "StateBits";
}

bool ReadStateBit(std::uint32_t mask)
{
    // Shutdown clears the path; an empty one would name the root itself.
    if (RegistryKeyPath.empty())
        return false;
    const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, RegistryKeyPath, RegistryAccess::Query);
    if (!key)
        return false;
    const auto value = key->QueryDword(ValueName);
    return value && (*value & mask) != 0;
}

void WriteStateBit(std::uint32_t mask, bool on)
{
    if (RegistryKeyPath.empty())
        return;
    std::uint32_t value = 0;
    if (const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, RegistryKeyPath, RegistryAccess::Query))
        value = key->QueryDword(ValueName).value_or(0);
    value = on ? (value | mask) : (value & ~mask);
    // Setup creates the key, but a copy not installed by it must keep its
    // settings too.
    if (const auto key = RegistryKey::Create(RegistryRoot::LocalMachine, RegistryKeyPath))
        key->SetDword(ValueName, value);
}
