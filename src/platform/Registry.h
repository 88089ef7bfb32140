#pragma once
// A file-backed stand-in for the system registry: keys with DWORD and
// string values under two roots. The program and Setup share it, so every
// change is a locked, atomic rewrite of the root's file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class RegistryRoot { LocalMachine, CurrentUser };

// Environment variable naming the directory that holds the store; the
// default is "armtour-registry" in the user's XDG data directory.
inline constexpr const char* RegistryDirVariable = "ARMTOUR_REGISTRY_DIR";

enum class RegistryAccess { Query, Write };

class RegistryKey {
public:
    // An existing key, or nothing (also when Write is asked of a root that
    // cannot be written).
    static std::optional<RegistryKey> Open(RegistryRoot root, std::string_view path, RegistryAccess access);
    // Opens the key, creating it and any missing parent keys.
    static std::optional<RegistryKey> Create(RegistryRoot root, std::string_view path);

    std::optional<std::uint32_t> QueryDword(std::string_view name) const;
    std::optional<std::string> QueryString(std::string_view name) const;
    bool SetDword(std::string_view name, std::uint32_t value) const;
    bool SetString(std::string_view name, std::string_view value) const;
    // Reads a DWORD value (0 when missing), changes it and writes it back
    // under one lock, so that another process's update in between is not
    // lost. False when the key has gone or the store cannot be written.
    bool UpdateDword(std::string_view name, const std::function<std::uint32_t(std::uint32_t)>& change) const;

private:
    RegistryKey(RegistryRoot root, std::string path) : root_(root), path_(std::move(path)) {}
    RegistryRoot root_;
    std::string path_;
};

// Deletes a key that has no subkeys; false when it is missing, has
// subkeys, or the store cannot be written.
bool DeleteRegistryKey(RegistryRoot root, std::string_view path);

bool RegistryKeyExists(RegistryRoot root, std::string_view path);

bool RegistryKeyHasSubkeys(RegistryRoot root, std::string_view path);

// Deletes the store's files and its folder when neither root holds a value
// (keys without values count as nothing) and the folder holds nothing else;
// true when the folder is gone.
bool RemoveRegistryStoreWhenEmpty();

// Test seam: makes a root refuse writes, as HKEY_LOCAL_MACHINE does for a
// user without administrator rights.
void SetRegistryRootWritable(RegistryRoot root, bool writable);
