/*
 * Builds SystemFacts from the running account's password entry and its home and data folders, and
 * answers lookups of a few Windows registry values from them. WellKnownSystemValue matches root,
 * key and name against a fixed table, ignoring ASCII case, and computes the value from the facts
 * in force at that moment. Those are the test override when one is set under the lock, otherwise
 * facts read afresh. Changing the override therefore takes effect at the next lookup.
 */
#include "platform/SystemValues.h"

#include "platform/AsciiCase.h"
#include "platform/UserFolders.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Guards factsOverride; the setter and FactsInForce both take it.
std::mutex overrideLock;
std::optional<SystemFacts> factsOverride;

// Returns the first field of the password comment, else the login name, else $USER, else empty.
// For example, a comment of ",Room 4" has an empty first field and falls back to the login name.
std::string AccountName(const passwd* entry)
{
    if (entry && entry->pw_gecos) {
        // The comment field is "Full Name,Room,Work phone,...".
        std::string gecos = entry->pw_gecos;
        // With no comma, find gives npos and substr keeps the whole string.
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

// Copies the override under the lock, so the lock is already released while ReadSystemFacts reads
// the password database and environment.
SystemFacts FactsInForce()
{
    {
        std::lock_guard lock(overrideLock);
        if (factsOverride)
            return *factsOverride;
    }
    return ReadSystemFacts();
}

// An empty path reads as no value rather than an empty string; for example, commonMenuDir for an
// account that is not root.
std::optional<std::string> Folder(const fs::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    return folder.string();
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
    // Only root gets commonMenuDir; any other account leaves it empty, so "Common Programs" yields
    // nothing for them.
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

void SetSystemFactsOverride(std::optional<SystemFacts> facts)
{
    std::lock_guard lock(overrideLock);
    factsOverride = std::move(facts);
}

std::optional<std::string> WellKnownSystemValue(RegistryRoot root, std::string_view key, std::string_view name)
{
    using Fact = std::optional<std::string> (*)(const SystemFacts&);
    struct WellKnown {
        RegistryRoot root;
        const char* key;
        const char* name;
        Fact fact;
    };
    // Built once; each entry computes one value from the facts. RegisteredOrganization is always
    // present, as an empty string.
    static const WellKnown values[] = {
        {RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOwner",
         [](const SystemFacts& f) -> std::optional<std::string> { return f.ownerName; }},
        {RegistryRoot::LocalMachine, WindowsNtVersionKey, "RegisteredOrganization",
         [](const SystemFacts&) -> std::optional<std::string> { return std::string(); }},
        {RegistryRoot::LocalMachine, WindowsNtVersionKey, "SystemRoot",
         [](const SystemFacts& f) { return Folder(f.systemRoot); }},
        {RegistryRoot::LocalMachine, WindowsVersionKey, "ProgramFilesDir",
         [](const SystemFacts& f) { return Folder(f.programsDir); }},
        {RegistryRoot::LocalMachine, MachineShellFoldersKey, "Common Programs",
         [](const SystemFacts& f) { return Folder(f.commonMenuDir); }},
        {RegistryRoot::CurrentUser, UserShellFoldersKey, "Programs",
         [](const SystemFacts& f) { return Folder(f.userMenuDir); }},
    };
    for (const WellKnown& value : values)
        if (value.root == root && EqualIgnoringAsciiCase(key, value.key) && EqualIgnoringAsciiCase(name, value.name))
            return value.fact(FactsInForce());
    // Any root, key or name not in the table has no well-known value.
    return std::nullopt;
}
