#pragma once
// The well-known values a Windows system keeps in its registry, filled from
// Linux facts the first time they are asked for: the registered owner and
// organisation, the programs, system root and menu folders.
#include <filesystem>
#include <string>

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

// Writes the values into the store unless it already holds them (their
// key "Windows NT\CurrentVersion" exists), and creates the folders they
// name. False when the store cannot be written.
bool SeedSystemValues(const SystemFacts& facts);
