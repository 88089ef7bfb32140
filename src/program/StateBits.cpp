#include "program/StateBits.h"

#include "platform/Registry.h"
#include "program/ProgramState.h"

namespace {
constexpr const char* ValueName = "StateBits";
}

bool ReadStateBit(std::uint32_t mask)
{
    const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, RegistryKeyPath, RegistryAccess::Query);
    if (!key)
        return false;
    const auto value = key->QueryDword(ValueName);
    return value && (*value & mask) != 0;
}

void WriteStateBit(std::uint32_t mask, bool on)
{
    std::uint32_t value = 0;
    if (const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, RegistryKeyPath, RegistryAccess::Query))
        value = key->QueryDword(ValueName).value_or(0);
    value = on ? (value | mask) : (value & ~mask);
    // The program never creates its key: Setup does.
    if (const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, RegistryKeyPath, RegistryAccess::Write))
        key->SetDword(ValueName, value);
}
