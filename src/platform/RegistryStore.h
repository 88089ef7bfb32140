#pragma once
// The stored form of one registry root and its file format.
#include "platform/Registry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct RegistryValue {
    std::string name;
    bool isDword = false;
    std::uint32_t dword = 0;
    std::string text;
};

struct RegistryKeyEntry {
    std::string path;
    std::map<std::string, RegistryValue> values; // by lower-cased name
};

struct RegistryRootData {
    std::map<std::string, RegistryKeyEntry> keys; // by lower-cased path
};

std::string RegistryFoldCase(std::string_view text);

struct ParsedRegistryRoot {
    RegistryRootData data;
    bool damaged = false; // some lines could not be read and were skipped
};

// Text form of a root. Parsing skips what is damaged (a bad value line, or
// a bad key line with the values under it) and reads the rest.
std::string SerializeRegistryRoot(const RegistryRootData& data);
ParsedRegistryRoot ParseRegistryRoot(const std::string& text);

std::filesystem::path RegistryDirectory();
std::filesystem::path RegistryRootFile(RegistryRoot root);

// Reads a root; a missing file reads as empty, a damaged one as what of it
// can be read.
RegistryRootData LoadRegistryRoot(RegistryRoot root);

// Runs change on the current contents under the store's lock and, when it
// returns true, replaces the file atomically. False when the store cannot
// be written or change refused.
bool ModifyRegistryRoot(RegistryRoot root, const std::function<bool(RegistryRootData&)>& change);

// Test seam: runs in every change once the root has been read and changed,
// just before it is written back, with the store's lock held. A test holds
// one writer there while another one writes.
void SetRegistryWriteHook(std::function<void(const RegistryRootData& changed)> hook);
