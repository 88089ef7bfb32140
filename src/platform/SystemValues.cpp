#include "platform/SystemValues.h"

#include "platform/Registry.h"
#include "platform/UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string AccountName(const passwd* entry)
{
    if (entry && entry->pw_gecos) {
        // The comment field is "Full Name,Room,Work phone,...".
        std::string gecos = entry->pw_gecos;
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty())
            return gecos;
    }
    if (entry && entry->pw_name)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return {};
}

bool SetValue(RegistryRoot root, const char* key, const char* name, const std::string& value)
{
    auto opened = RegistryKey::Create(root, key);
    return opened && opened->SetString(name, value);
}

} // namespace

SystemFacts ReadSystemFacts()
{
    const passwd* entry = ::getpwuid(::geteuid());
    const fs::path home = HomeFolder();
    const fs::path data = UserDataHome();
    SystemFacts facts;
    facts.ownerName = AccountName(entry);
    facts.userMenuDir = data / "applications";
    if (::geteuid() == 0) {
        facts.programsDir = "/opt";
        facts.systemRoot = "/usr/local/lib/moorwise-system";
        facts.commonMenuDir = "/usr/local/share/applications";
    } else {
        facts.programsDir = home / ".local/opt";
        facts.systemRoot = data / "moorwise-system";
    }
    return facts;
}

bool SeedSystemValues(const SystemFacts& facts)
{
    if (RegistryKeyExists(RegistryRoot::LocalMachine, WindowsNtVersionKey))
        return true;
    std::error_code ec;
    for (const fs::path& dir : {facts.systemRoot, facts.commonMenuDir, facts.userMenuDir})
        if (!dir.empty())
            fs::create_directories(dir, ec);
    bool ok = SetValue(RegistryRoot::LocalMachine, WindowsVersionKey, "ProgramFilesDir", facts.programsDir.string());
    if (!facts.commonMenuDir.empty())
        ok = SetValue(RegistryRoot::LocalMachine, MachineShellFoldersKey, "Common Programs",
                      facts.commonMenuDir.string()) && ok;
    ok = SetValue(RegistryRoot::CurrentUser, UserShellFoldersKey, "Programs", facts.userMenuDir.string()) && ok;
    // The key that marks the values as filled comes last, so that a store
    // that could not take them all is filled again next time.
    ok = ok && SetValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOwner", facts.ownerName) &&
         SetValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOrganization", "") &&
         SetValue(RegistryRoot::LocalMachine, WindowsNtVersionKey, "SystemRoot", facts.systemRoot.string());
    return ok;
}
