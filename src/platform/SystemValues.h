#pragma once
// The well-known values a Windows system keeps in its registry (the
// registered owner and organisation, the programs, system root and menu
// folders), made from Linux facts. They are never written: a value the
// store does not hold reads as the one made from the facts, so that
// looking at them changes nothing on the system.
#include "platform/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* WindowsNtVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr const char* WindowsVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* MachineShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* UserShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The facts the values are made from.
struct SystemFacts {
    std::string ownerName;            // the account's full name, else its login name
    std::filesystem::path programsDir; // where applications are installed
    std::filesystem::path systemRoot;  // our folder for the uninstaller copy
    std::filesystem::path commonMenuDir; // empty: the user cannot write the all-users menu
    std::filesystem::path userMenuDir;
};

// For the running account: root installs system-wide (/opt, /usr/local),
// anyone else below their home and XDG data folders.
SystemFacts ReadSystemFacts();

// Test seam: facts naming folders of a temporary root instead of the
// running account's; nothing restores the account's own.
void SetSystemFactsOverride(std::optional<SystemFacts> facts);

// The value the system would hold for this root, key and name, made from
// the facts in force; nothing for any other value or an empty fact.
std::optional<std::string> WellKnownSystemValue(RegistryRoot root, std::string_view key, std::string_view name);
